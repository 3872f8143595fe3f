#pragma once

// Turns the CD's PCM (44100 Hz, stereo, 16-bit little-endian) into a recording format: the
// channels averaged for mono, the rate changed by libsoxr at high quality, and the samples
// written as 16-bit signed or 8-bit unsigned. At 44100 Hz no resampler runs, so stereo 16-bit
// comes out exactly as it went in.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/wave_in/wave_format.h"

namespace tunedex {

class CdPcmConverter {
public:
    explicit CdPcmConverter(const PcmWaveFormat& target);
    ~CdPcmConverter();
    CdPcmConverter(const CdPcmConverter&) = delete;
    CdPcmConverter& operator=(const CdPcmConverter&) = delete;

    // Converts whole CD sample frames (4 bytes each; a broken last frame is ignored) and
    // appends the result to out.
    void Convert(const char* data, std::size_t bytes, std::vector<char>& out);
    // Appends what the resampler still holds; the converter is then at its end.
    void Flush(std::vector<char>& out);

private:
    struct Resampler;
    void Emit(const float* samples, std::size_t count, std::vector<char>& out) const;
    void Resample(const float* in, std::size_t frames, std::vector<char>& out);

    PcmWaveFormat target_;
    std::unique_ptr<Resampler> resampler_;  // none at 44100 Hz
    std::vector<float> input_;
    std::vector<float> output_;
};

}  // namespace tunedex
