#include "platform/discid/disc_ids.h"

#include <discid/discid.h>

#include <memory>
#include <vector>

namespace tunedex {
namespace {

constexpr std::int32_t kSessionGapFrames = 11400;
constexpr int kLibdiscidTracks = 99;

struct DiscIdRelease {
    void operator()(DiscId* disc) const { discid_free(disc); }
};

}  // namespace

std::optional<DiscIds> ComputeDiscIds(const DiscLayout& layout) {
    size_t audioTracks = layout.tracks.size();
    while (audioTracks > 0 && !layout.tracks[audioTracks - 1].audio) --audioTracks;
    if (audioTracks == 0 || audioTracks > kLibdiscidTracks) return std::nullopt;
    std::int32_t leadOut = layout.leadOutFrame;
    if (audioTracks < layout.tracks.size()) {
        const std::int32_t dataStart = layout.tracks[audioTracks].startFrame;
        // An image without the gap lets the audio run up to the data.
        const bool gapFits =
            dataStart - kSessionGapFrames > layout.tracks[audioTracks - 1].startFrame;
        leadOut = gapFits ? dataStart - kSessionGapFrames : dataStart;
    }

    // libdiscid's array: the lead-out first, then each track's start.
    std::vector<int> offsets(kLibdiscidTracks + 1, 0);
    offsets[0] = leadOut;
    for (size_t t = 0; t < audioTracks; ++t) offsets[t + 1] = layout.tracks[t].startFrame;
    const std::unique_ptr<DiscId, DiscIdRelease> disc(discid_new());
    if (!disc || !discid_put(disc.get(), 1, static_cast<int>(audioTracks), offsets.data()))
        return std::nullopt;
    return DiscIds{discid_get_id(disc.get()), discid_get_freedb_id(disc.get()),
                   discid_get_toc_string(disc.get())};
}

}  // namespace tunedex
