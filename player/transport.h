#pragma once

// The transport commands. Each does nothing, silently, when its preconditions do not hold.

#include "player/player_view.h"

namespace tunedex {

void Play(PlayerContext& ctx);   // starts, or resumes a pause
void Pause(PlayerContext& ctx);  // does not toggle: Play resumes

enum class StopRefresh { No, Yes };
// Stops a playing disc and resets the device; a shuffle ends, a program stays.
void StopPlayer(PlayerContext& ctx, StopRefresh refresh);
// Acts even with nothing playing, and refreshes (used before recording).
void ForceStopPlayer(PlayerContext& ctx);

void Eject(PlayerContext& ctx);  // also with no disc
void NextTrack(PlayerContext& ctx);
void PreviousTrack(PlayerContext& ctx);  // within 3 s of a track's start: the track before
void FastForward(PlayerContext& ctx);    // by fwd_rew_speed seconds
void Rewind(PlayerContext& ctx);

// Plays track t in disc order, leaving list and intro modes; t above trackCount is ignored.
void PlayTrack(PlayerContext& ctx, int track);

void ToggleRepeat(PlayerContext& ctx);   // only with a disc loaded
void ToggleLapMode(PlayerContext& ctx);  // also without a disc

}  // namespace tunedex
