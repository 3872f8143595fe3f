#pragma once

#include <filesystem>
#include <string>

namespace tunedex {

// "Load disc image...": asks for a disc image, starting in `folder` (the folder an image was
// last loaded from), loads it and keeps its folder there for next time.
void LoadDiscImageCommand(std::string& folder);

// Puts the image into the drive in place of the disc there; the status poll reads it at its
// next tick. A failure is shown with the device's reason.
void LoadDiscImageFile(const std::filesystem::path& image);

}  // namespace tunedex
