#pragma once

// Milliseconds as the old CD-audio driver computed them from disc frames (1/75 s on the
// absolute disc address), so replies, and the disc keys built from them, match catalogs
// made with that driver.

#include <cstdint>

#include "platform/mci/drive.h"

namespace tunedex {

constexpr std::int32_t kFramesPerSecond = 75;

// floor(frame * 1000 / 75) + 1
std::int32_t FrameToMs(std::int32_t frame);

// ((ms - 1) * 75 + 500) / 1000: a position of a play command back to a frame.
std::int32_t MsToFrame(std::int32_t ms);

// Replies of "status ... start position", "length" and "length track N" (1-based, valid).
std::int32_t StartPositionMs(const DiscLayout& disc);
std::int32_t DiscLengthMs(const DiscLayout& disc);
std::int32_t TrackLengthMs(const DiscLayout& disc, int track);

}  // namespace tunedex
