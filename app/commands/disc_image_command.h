#pragma once

#include <filesystem>

class QWidget;

namespace tunedex {

// "Load disc image...": asks for a disc image and loads it.
void LoadDiscImageCommand(QWidget* owner);

// Puts the image into the drive in place of the disc there; the status poll reads it at its
// next tick. A failure is shown with the device's reason.
void LoadDiscImageFile(const std::filesystem::path& image);

}  // namespace tunedex
