#include "platform/wave_in/cd_pcm_converter.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tunedex {
namespace {

constexpr double kCdRate = 44100;
constexpr float kFullScale = 32768.0f;

std::int16_t SampleAt(const char* p) {
    const auto low = static_cast<unsigned char>(p[0]);
    const auto high = static_cast<unsigned char>(p[1]);
    return static_cast<std::int16_t>(low | (high << 8));
}

}  // namespace

struct CdPcmConverter::Resampler {
    soxr_t soxr = nullptr;
    ~Resampler() { soxr_delete(soxr); }
};

CdPcmConverter::CdPcmConverter(const PcmWaveFormat& target) : target_(target) {
    if (target.samplesPerSecond == kCdRate) return;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    resampler_ = std::make_unique<Resampler>();
    resampler_->soxr = soxr_create(kCdRate, target.samplesPerSecond, target.channels, &error, &io,
                                   &quality, nullptr);
    if (error) throw std::runtime_error(error);
}

CdPcmConverter::~CdPcmConverter() = default;

void CdPcmConverter::Convert(const char* data, std::size_t bytes, std::vector<char>& out) {
    const std::size_t frames = bytes / 4;
    const std::size_t channels = target_.channels;
    if (!resampler_ && channels == 2 && target_.bitsPerSample == 16) {
        out.insert(out.end(), data, data + frames * 4);  // the CD's own format
        return;
    }
    input_.resize(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = SampleAt(data + 4 * i) / kFullScale;
        const float right = SampleAt(data + 4 * i + 2) / kFullScale;
        if (channels == 1) {
            input_[i] = (left + right) / 2;
        } else {
            input_[2 * i] = left;
            input_[2 * i + 1] = right;
        }
    }
    if (resampler_)
        Resample(input_.data(), frames, out);
    else
        Emit(input_.data(), input_.size(), out);
}

void CdPcmConverter::Flush(std::vector<char>& out) {
    if (resampler_) Resample(nullptr, 0, out);
}

void CdPcmConverter::Resample(const float* in, std::size_t frames, std::vector<char>& out) {
    const std::size_t channels = target_.channels;
    const double ratio = target_.samplesPerSecond / kCdRate;
    const std::size_t room = static_cast<std::size_t>(static_cast<double>(frames) * ratio) + 256;
    output_.resize(room * channels);
    // A null input is the end: soxr then gives out what it holds, a piece per call.
    for (;;) {
        std::size_t used = 0;
        std::size_t made = 0;
        soxr_process(resampler_->soxr, in, frames, &used, output_.data(), room, &made);
        Emit(output_.data(), made * channels, out);
        if (in) {
            if (used == 0 && made == 0) return;
            in += used * channels;
            frames -= used;
            if (frames == 0) return;
        } else if (made == 0) {
            return;
        }
    }
}

void CdPcmConverter::Emit(const float* samples, std::size_t count, std::vector<char>& out) const {
    if (target_.bitsPerSample == 16) {
        const std::size_t at = out.size();
        out.resize(at + 2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            const long value = std::clamp(std::lround(samples[i] * kFullScale), -32768L, 32767L);
            out[at + 2 * i] = static_cast<char>(value & 0xFF);
            out[at + 2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
        }
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + count);
    for (std::size_t i = 0; i < count; ++i) {
        const long value = std::clamp(std::lround(samples[i] * 128.0f) + 128, 0L, 255L);
        out[at + i] = static_cast<char>(value);
    }
}

}  // namespace tunedex
