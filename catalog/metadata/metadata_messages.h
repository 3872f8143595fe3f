#pragma once

// Texts of the disc-metadata commands, used as they stand.

namespace tunedex {

inline constexpr const char* kNoDiscText = "There is no audio disc in the drive.";

}  // namespace tunedex
