#pragma once

// What the desktop's media controls are told about the player, derived from the same state the
// panel and the Control menu show. Texts are UTF-8, as the session bus carries them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/record/current_disc.h"
#include "player/disc_toc.h"
#include "player/player_state.h"

namespace tunedex {

// The track id the media controls use when there is no track.
inline constexpr char kNoTrackId[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

struct MprisTrack {
    std::string trackId;  // an object path, the same for this disc and track in every run
    int trackNumber = 0;
    std::int64_t lengthUs = 0;
    std::string artist;  // empty when the record has none
    std::string album;   // the disc's title
    std::string title;   // the track's name

    bool operator==(const MprisTrack&) const = default;
};

struct MprisValues {
    std::string playbackStatus = "Stopped";  // "Playing", "Paused" or "Stopped"
    bool canPlay = false;
    bool canPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;
    std::optional<MprisTrack> track;  // none without a disc

    bool operator==(const MprisValues&) const = default;
};

// The track is the one playing or paused; while stopped, the one Play would start. The Can*
// values follow the Control menu's rules.
MprisValues MprisValuesOf(const DiscToc& toc, const PlayerState& player, const CurrentDisc& disc);

// The names of the properties of the player interface whose values differ.
std::vector<std::string> ChangedMprisProperties(const MprisValues& before,
                                                const MprisValues& after);

// A track's id, made of the disc's catalog key and the track number.
std::string MprisTrackId(const DiscToc& toc, int track);

// How far into the track being played the drive is, in microseconds; 0 while stopped.
std::int64_t PositionInTrackUs(const DiscToc& toc, const PlayerState& player,
                               std::int32_t drivePositionMs);

// The number of fast-forward (positive) or rewind (negative) steps of `stepSeconds` that come
// nearest to moving by `offsetUs`; 0 when a step has no length.
int WindSteps(std::int64_t offsetUs, int stepSeconds);

// Play/Pause as one control: Pause while playing, else Play.
int PlayPauseCommand(const PlayerState& player);

}  // namespace tunedex
