#pragma once

// Little-endian numbers in fuzz inputs.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tunedex::fuzzing {

inline void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint64_t GetLittle(const std::uint8_t* data, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{data[i]} << (8 * i);
    return value;
}

}  // namespace tunedex::fuzzing
