#pragma once

// The volume of a stereo stream as the old auxiliary volume call has it: the left channel in
// the low word, the right in the high word, each 0 (silent) to 65535 (full). Levels are heard
// logarithmically, as there: equal steps of a channel's value are equal steps of loudness.

#include <cstddef>
#include <cstdint>

namespace tunedex {

inline constexpr std::uint32_t kFullVolume = 0xFFFFFFFFu;

// The span of loudness from a channel value of 1 up to 65535; 0 is silence.
inline constexpr double kVolumeSpanDb = 48.0;

constexpr std::uint32_t PackVolume(std::uint16_t left, std::uint16_t right) {
    return std::uint32_t{left} | std::uint32_t{right} << 16;
}
constexpr std::uint16_t LeftVolume(std::uint32_t volume) {
    return static_cast<std::uint16_t>(volume & 0xFFFFu);
}
constexpr std::uint16_t RightVolume(std::uint32_t volume) {
    return static_cast<std::uint16_t>(volume >> 16);
}

// The amplitude factor of one channel value, 0.0 to 1.0.
double ChannelGain(std::uint16_t value);

// Scales PCM (44100 Hz, stereo, 16-bit little-endian, whole sample frames) by the volume of
// each channel; a full volume leaves it exactly as it was.
void ScaleStereoPcm(std::uint32_t volume, char* pcm, std::size_t bytes);

}  // namespace tunedex
