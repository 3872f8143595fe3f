#pragma once

// The one-second status poll: notices discs coming and going, reads the table of contents,
// keeps `active` current and drives the tick steps.

#include "player/player_view.h"

namespace tunedex {

// One tick of timer 1.
void PollCdStatus(PlayerContext& ctx);

}  // namespace tunedex
