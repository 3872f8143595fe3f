#pragma once

// The steps of the one-second poll that move play on, given the position just read. None of
// them acts while paused: a paused drive comes no nearer to an end.

#include <cstdint>

#include "player/player_view.h"

namespace tunedex {

// End of the disc, or of the last list entry, within the next second: stop, or with Repeat
// start again.
void EndCheck(PlayerContext& ctx, std::int32_t position);

// In list mode, within a second of the end of the track being played, or just past the end
// of the entry: on to the next entry.
void ListStep(PlayerContext& ctx, std::int32_t position);

// Counts the intro down and moves to the next track or stops.
void IntroStep(PlayerContext& ctx);

}  // namespace tunedex
