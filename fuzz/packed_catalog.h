#pragma once

// One fuzz input holds a whole catalog: the lengths of its ".nx" and ".mp" files as 32-bit
// little-endian numbers, then those two files, then the ".st" file.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tunedex::fuzzing {

// The three files of `baseName` as one input.
std::string PackCatalog(const std::string& baseName);

// Writes the three files of `baseName` from an input; false when it is too short to split.
bool UnpackCatalog(const uint8_t* data, size_t size, const std::string& baseName);

}  // namespace tunedex::fuzzing
