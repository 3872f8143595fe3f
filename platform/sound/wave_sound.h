#pragma once

// The samples of a PCM wave file, as recording writes them: 8 or 16 bits, mono or stereo.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tunedex {

struct WaveSound {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;       // 1 or 2
    std::uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
    std::string samples;              // whole frames, cut to what the file holds
};

// The sound in the bytes of a RIFF WAVE file; nothing when they are not a PCM wave file of 8
// or 16 bits with one or two channels.
std::optional<WaveSound> ParseWaveSound(std::string_view file);

// Reads and parses the regular file `path` (at most kMaxWaveFileBytes); nothing when it cannot
// be read or parsed.
constexpr std::uint64_t kMaxWaveFileBytes = std::uint64_t{1} << 30;
std::optional<WaveSound> ReadWaveSound(const std::filesystem::path& path);

}  // namespace tunedex
