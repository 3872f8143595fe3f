#pragma once

#include <cstdint>
#include <string>

namespace tunedex {

// Bits of the ShowIconic setting: what the minimized window's caption shows.
enum IconCaptionPart : int {
    kIconArtist = 1,
    kIconTitle = 2,
    kIconTrack = 4,
    kIconTime = 8,
};

struct IconCaptionSource {
    std::string artist;  // Windows-1252, as the record holds them
    std::string title;
    bool active = false;  // playing or paused past the start of track 1
    int currentTrack = 0;
    int trackCount = 0;
    int32_t trackTimeMs = 0;
};

constexpr size_t kIconCaptionLimit = 200;

// The caption of the minimized window: the parts chosen by `showIconic`, joined by " - ",
// at most 200 characters.
std::string BuildIconCaption(int showIconic, const IconCaptionSource& source);

}  // namespace tunedex
