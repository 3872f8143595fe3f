#include "app/window/icon_caption.h"

#include "app/window/format_time.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

std::string TrackPart(const IconCaptionSource& source) {
    if (source.active) return FormatText("%s %d", LoadString(8), source.currentTrack);
    return FormatText("%d %s", source.trackCount, LoadString(source.trackCount == 1 ? 8 : 9));
}

}  // namespace

std::string BuildIconCaption(int showIconic, const IconCaptionSource& source) {
    std::string caption;
    const auto append = [&caption](const std::string& part) {
        if (!caption.empty()) caption += " - ";
        caption += part;
    };
    if (showIconic & kIconArtist) append(source.artist);
    if (showIconic & kIconTitle) append(source.title);
    if (showIconic & kIconTrack) append(TrackPart(source));
    if (showIconic & kIconTime) append(FormatTime(source.trackTimeMs));
    if (caption.size() > kIconCaptionLimit) caption.resize(kIconCaptionLimit);
    return caption;
}

}  // namespace tunedex
