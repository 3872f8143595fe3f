#pragma once

// WAVE files holding CD audio (44100 Hz, stereo, 16-bit PCM), as disc images use them.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace tunedex {

struct CdWaveData {
    std::uint64_t offset = 0;  // of the first sample in the file
    std::uint64_t bytes = 0;   // of sample data, cut to what the file really holds
};

// The reason given for an audio file of another rate, channel count or sample size.
constexpr int kNotCdAudioText = 980;  // "is not CD audio (44100 Hz, stereo, 16-bit PCM)."

// Finds the sample data of a CD-audio WAVE file; an error text when the file is not one.
std::optional<CdWaveData> FindCdWaveData(std::istream& file, std::uint64_t fileBytes,
                                         std::string& error);

// The 44-byte header of a CD-audio WAVE file with dataBytes of samples.
std::string CdWaveHeader(std::uint32_t dataBytes);

}  // namespace tunedex
