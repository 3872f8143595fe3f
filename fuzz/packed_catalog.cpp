#include "fuzz/packed_catalog.h"

#include <fstream>
#include <iterator>

namespace tunedex::fuzzing {
namespace {

constexpr const char* kExtensions[] = {".nx", ".mp", ".st"};

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void PutLength(std::string& out, size_t length) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
}

size_t LengthAt(const uint8_t* data) {
    return static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
           static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

std::string PackCatalog(const std::string& baseName) {
    const std::string index = FileBytes(baseName + kExtensions[0]);
    const std::string mapper = FileBytes(baseName + kExtensions[1]);
    std::string packed;
    PutLength(packed, index.size());
    PutLength(packed, mapper.size());
    return packed + index + mapper + FileBytes(baseName + kExtensions[2]);
}

bool UnpackCatalog(const uint8_t* data, size_t size, const std::string& baseName) {
    if (size < 8) return false;
    const size_t indexSize = LengthAt(data), mapperSize = LengthAt(data + 4);
    const size_t rest = size - 8;
    if (indexSize > rest || mapperSize > rest - indexSize) return false;
    const uint8_t* at = data + 8;
    WriteFile(baseName + kExtensions[0], at, indexSize);
    WriteFile(baseName + kExtensions[1], at + indexSize, mapperSize);
    WriteFile(baseName + kExtensions[2], at + indexSize + mapperSize,
              rest - indexSize - mapperSize);
    return true;
}

}  // namespace tunedex::fuzzing
