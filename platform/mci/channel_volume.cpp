#include "platform/mci/channel_volume.h"

#include <cmath>

namespace tunedex {
namespace {

// A factor of 1.0 is 1 << 16, so full volume multiplies by exactly one.
constexpr int kGainShift = 16;

std::int32_t FixedGain(std::uint16_t value) {
    return static_cast<std::int32_t>(std::lround(ChannelGain(value) * (1 << kGainShift)));
}

void ScaleSample(char* sample, std::int32_t gain) {
    const auto low = static_cast<std::uint8_t>(sample[0]);
    const auto high = static_cast<std::uint8_t>(sample[1]);
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    // Both factors fit in 17 bits, the product in 33: computed in 64.
    const auto scaled = static_cast<std::int16_t>((std::int64_t{value} * gain) / (1 << kGainShift));
    const auto bits = static_cast<std::uint16_t>(scaled);
    sample[0] = static_cast<char>(bits & 0xFFu);
    sample[1] = static_cast<char>(bits >> 8);
}

}  // namespace

double ChannelGain(std::uint16_t value) {
    if (value == 0) return 0.0;
    const double belowFullDb = kVolumeSpanDb * (65535.0 - value) / 65534.0;
    return std::pow(10.0, -belowFullDb / 20.0);
}

void ScaleStereoPcm(std::uint32_t volume, char* pcm, std::size_t bytes) {
    if (volume == kFullVolume) return;
    const std::int32_t gains[2] = {FixedGain(LeftVolume(volume)), FixedGain(RightVolume(volume))};
    for (std::size_t at = 0; at + 4 <= bytes; at += 4) {
        ScaleSample(pcm + at, gains[0]);
        ScaleSample(pcm + at + 2, gains[1]);
    }
}

}  // namespace tunedex
