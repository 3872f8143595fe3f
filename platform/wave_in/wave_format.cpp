#include "platform/wave_in/wave_format.h"

namespace tunedex {
namespace {

void Put(std::array<char, 16>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

PcmWaveFormat MakePcmWaveFormat(std::uint32_t rate, bool stereo, bool sixteenBits) {
    PcmWaveFormat format;
    const std::uint16_t bytesPerSample = sixteenBits ? 2 : 1;
    format.channels = stereo ? 2 : 1;
    format.samplesPerSecond = rate;
    format.blockAlign = static_cast<std::uint16_t>(format.channels * bytesPerSample);
    format.averageBytesPerSecond = rate * format.blockAlign;
    format.bitsPerSample = static_cast<std::uint16_t>(8 * bytesPerSample);
    return format;
}

std::array<char, 16> PcmWaveFormatBytes(const PcmWaveFormat& format) {
    std::array<char, 16> out{};
    Put(out, 0, format.formatTag, 2);
    Put(out, 2, format.channels, 2);
    Put(out, 4, format.samplesPerSecond, 4);
    Put(out, 8, format.averageBytesPerSecond, 4);
    Put(out, 12, format.blockAlign, 2);
    Put(out, 14, format.bitsPerSample, 2);
    return out;
}

}  // namespace tunedex
