/*
 * Converts between disc frames and milliseconds, and derives a disc's start and lengths from its
 * layout through FrameToMs.
 */
#include "platform/mci/disc_time.h"

namespace tunedex {

std::int32_t FrameToMs(std::int32_t frame) {
    // Frame 150 gives 2001, and MsToFrame brings it back: (2000 * 75 + 500) / 1000 = 150.
    return static_cast<std::int32_t>(std::int64_t{frame} * 1000 / kFramesPerSecond + 1);
}

std::int32_t MsToFrame(std::int32_t ms) {
    // Divided in 64 bits: a huge position must stay out of range, not wrap onto the disc.
    return static_cast<std::int32_t>(((std::int64_t{ms} - 1) * kFramesPerSecond + 500) / 1000);
}

std::int32_t StartPositionMs(const DiscLayout& disc) {
    return FrameToMs(disc.tracks.front().startFrame);
}

std::int32_t DiscLengthMs(const DiscLayout& disc) {
    return FrameToMs(disc.leadOutFrame - disc.tracks.front().startFrame - 1);
}

std::int32_t TrackLengthMs(const DiscLayout& disc, int track) {
    const auto index = static_cast<std::size_t>(track - 1);
    const std::int32_t start = disc.tracks[index].startFrame;
    if (index + 1 < disc.tracks.size()) return FrameToMs(disc.tracks[index + 1].startFrame - start);
    // The last track is counted one frame short of the lead-out: 75 frames give FrameToMs(74) =
    // 987.
    return FrameToMs(disc.leadOutFrame - start - 1);
}

}  // namespace tunedex
