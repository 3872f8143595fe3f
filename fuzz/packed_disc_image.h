#pragma once

// One fuzz input holds a CUE sheet and the files it names: the sheet's length as a 32-bit
// little-endian number and the sheet, then for each file, in the order the sheet first names
// them, its size as a 64-bit and the count of its given bytes as a 32-bit little-endian number,
// then those bytes. Beyond its given bytes a file reads as zeros (it is made sparse), so a
// short input can stand for a long disc.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tunedex::fuzzing {

struct ImageFile {
    std::uint64_t size = 0;  // at least bytes.size()
    std::string bytes;       // the file's first bytes
};

struct PackedDiscImage {
    std::string sheet;
    std::vector<ImageFile> files;
};

std::string PackDiscImage(const PackedDiscImage& image);

// What an input holds; a part cut short by the input's end is cut short here too.
PackedDiscImage UnpackDiscImage(const std::uint8_t* data, std::size_t size);

}  // namespace tunedex::fuzzing
