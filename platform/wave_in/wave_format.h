#pragma once

// The PCM format of a recording, laid out as the 16 bytes a wave file's "fmt " chunk holds.

#include <array>
#include <cstdint>

namespace tunedex {

struct PcmWaveFormat {
    std::uint16_t formatTag = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSecond = 11025;
    std::uint32_t averageBytesPerSecond = 11025;
    std::uint16_t blockAlign = 1;
    std::uint16_t bitsPerSample = 8;
};

// The format of `rate` samples per second, mono or stereo, 8 or 16 bits, with the derived
// fields filled in.
PcmWaveFormat MakePcmWaveFormat(std::uint32_t rate, bool stereo, bool sixteenBits);

// The format as it stands in a wave file, little-endian.
std::array<char, 16> PcmWaveFormatBytes(const PcmWaveFormat& format);

}  // namespace tunedex
