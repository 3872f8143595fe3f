#pragma once

// The numbers the LED panel shows, derived from the player state and the drive position.

#include <cstdint>

#include "player/disc_toc.h"
#include "player/player_state.h"

namespace tunedex {

// Queries the drive position and sets currentTrack and trackTime; returns the position.
std::int32_t UpdateTrackValues(const DiscToc& toc, PlayerState& player);

// Sets displayedTrack and panel (total time, track field, upcoming tracks, indicators) for
// the position UpdateTrackValues returned, then toggles blink.
void UpdatePanelValues(const DiscToc& toc, PlayerState& player, std::int32_t position);

}  // namespace tunedex
