#pragma once

// Reads back a recorded wave file for a test: its chunks as our own reader sees them, and
// what sox makes of it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tunedex::testing {

struct ReadWave {
    std::uint32_t riffSize = 0;
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::vector<char> data;
};

// The file's "fmt " and "data" chunks; nothing when it is no RIFF WAVE file whose sizes agree
// with its length.
std::optional<ReadWave> ReadWaveFile(const std::filesystem::path& path);

struct SoxView {
    int channels = 0;
    long rate = 0;
    int bits = 0;
    long samples = 0;  // per channel
};

// What `sox --i` reports of the file; nothing when sox cannot read it.
std::optional<SoxView> AskSox(const std::filesystem::path& path);

}  // namespace tunedex::testing
