/*
 * Joins a catalog's three files into one byte string and splits such a string back into files
 * named by the same base name. Only the first two lengths are stored; the third file is whatever
 * is left over.
 */
#include "fuzz/packed_catalog.h"

#include <string_view>

#include "fuzz/file_bytes.h"
#include "fuzz/little_endian.h"

namespace tunedex::fuzzing {
namespace {

constexpr const char* kExtensions[] = {".nx", ".mp", ".st"};

}  // namespace

std::string PackCatalog(const std::string& baseName) {
    const std::string index = ReadFileBytes(baseName + kExtensions[0]);
    const std::string mapper = ReadFileBytes(baseName + kExtensions[1]);
    std::string packed;
    PutLittle(packed, index.size(), 4);
    PutLittle(packed, mapper.size(), 4);
    return packed + index + mapper + ReadFileBytes(baseName + kExtensions[2]);
}

bool UnpackCatalog(const uint8_t* data, size_t size, const std::string& baseName) {
    if (size < 8) return false;
    const size_t indexSize = GetLittle(data, 4), mapperSize = GetLittle(data + 4, 4);
    const size_t rest = size - 8;
    // Comparing with what remains avoids a sum that could wrap where size_t has 32 bits. With 10
    // bytes after the header, lengths 6 and 5 fail since 5 > 10 - 6, before a file is written.
    if (indexSize > rest || mapperSize > rest - indexSize) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 8, rest);
    WriteFileBytes(baseName + kExtensions[0], bytes.substr(0, indexSize));
    WriteFileBytes(baseName + kExtensions[1], bytes.substr(indexSize, mapperSize));
    WriteFileBytes(baseName + kExtensions[2], bytes.substr(indexSize + mapperSize));
    return true;
}

}  // namespace tunedex::fuzzing
