#pragma once

// Scans that go eight bytes at a time through stretches where nothing is to be found.

#include <cstdint>
#include <cstring>

namespace tunedex::bt3 {

inline uint64_t WordAt(const uint8_t* at) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether any of the eight bytes of `word` is zero.
inline bool HoldsZeroByte(uint64_t word) {
    return ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
}

}  // namespace tunedex::bt3
