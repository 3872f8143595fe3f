#pragma once

// The demo disc: a CUE sheet with a few WAVE tracks of different lengths, each a soft tone
// of its own, for trying the program on a machine without a CD drive.

#include <filesystem>
#include <optional>
#include <string>

namespace tunedex {

// Writes the demo disc into folder unless it is already there; returns its CUE sheet, or
// nothing and an error text.
std::optional<std::filesystem::path> EnsureDemoDisc(const std::filesystem::path& folder,
                                                    std::string& error);

}  // namespace tunedex
