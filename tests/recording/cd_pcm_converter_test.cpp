#include "platform/wave_in/cd_pcm_converter.h"

#include <gtest/gtest.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tunedex {
namespace {

// One second of CD audio: a different tone left and right, and a few extreme samples.
std::vector<std::int16_t> CdSamples(int frames) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / 44100;
        samples.push_back(static_cast<std::int16_t>(
            std::lround(20000 * std::sin(2 * std::numbers::pi * 440 * t))));
        samples.push_back(static_cast<std::int16_t>(
            std::lround(15000 * std::sin(2 * std::numbers::pi * 660 * t))));
    }
    samples[0] = 32767;
    samples[1] = -32768;
    samples[3] = -32767;
    return samples;
}

std::vector<char> AsBytes(const std::vector<std::int16_t>& samples) {
    std::vector<char> bytes;
    for (const std::int16_t s : samples) {
        bytes.push_back(static_cast<char>(s & 0xFF));
        bytes.push_back(static_cast<char>((s >> 8) & 0xFF));
    }
    return bytes;
}

// The conversion worked out here without the converter: average, one-shot resampling,
// quantising. What the converter gives in pieces must agree with it.
std::vector<int> Reference(const std::vector<std::int16_t>& cd, const PcmWaveFormat& format) {
    const std::size_t frames = cd.size() / 2;
    const std::size_t channels = format.channels;
    std::vector<float> in;
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = cd[2 * i] / 32768.0f;
        const float right = cd[2 * i + 1] / 32768.0f;
        if (channels == 1) {
            in.push_back((left + right) / 2);
        } else {
            in.push_back(left);
            in.push_back(right);
        }
    }
    std::vector<float> out = in;
    if (format.samplesPerSecond != 44100) {
        const std::size_t outFrames = frames * format.samplesPerSecond / 44100 + 1;
        out.assign(outFrames * channels, 0);
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        std::size_t made = 0;
        soxr_oneshot(44100, format.samplesPerSecond, static_cast<unsigned>(channels), in.data(),
                     frames, nullptr, out.data(), outFrames, &made, &io, &quality, nullptr);
        out.resize(made * channels);
    }
    std::vector<int> values;
    for (const float f : out) {
        values.push_back(format.bitsPerSample == 16
                             ? std::clamp(static_cast<int>(std::lround(f * 32768)), -32768, 32767)
                             : std::clamp(static_cast<int>(std::lround(f * 128)) + 128, 0, 255));
    }
    return values;
}

std::vector<int> Values(const std::vector<char>& bytes, int bits) {
    std::vector<int> values;
    if (bits == 8) {
        for (const char b : bytes) values.push_back(static_cast<unsigned char>(b));
        return values;
    }
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        values.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                   static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return values;
}

struct ConversionCase {
    std::uint32_t rate;
    bool stereo;
    bool sixteen;
    int tolerance;  // in the output's steps
};

class CdPcmConverterTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CdPcmConverterTest, GivesInPiecesWhatTheWholeConversionGives) {
    const ConversionCase& c = GetParam();
    const PcmWaveFormat format = MakePcmWaveFormat(c.rate, c.stereo, c.sixteen);
    const std::vector<std::int16_t> cd = CdSamples(44100);
    const std::vector<char> bytes = AsBytes(cd);
    CdPcmConverter converter(format);
    std::vector<char> out;
    // Pieces of uneven sizes, as the sound output takes them.
    const std::size_t pieces[] = {97 * 4, 4, 2048 * 4, 1000 * 4, 17 * 4};
    for (std::size_t at = 0, i = 0; at < bytes.size(); ++i) {
        const std::size_t piece = std::min(pieces[i % std::size(pieces)], bytes.size() - at);
        converter.Convert(bytes.data() + at, piece, out);
        at += piece;
    }
    converter.Flush(out);
    ASSERT_EQ(out.size() % format.blockAlign, 0u);
    const std::vector<int> got = Values(out, format.bitsPerSample);
    const std::vector<int> expected = Reference(cd, format);
    ASSERT_NEAR(static_cast<double>(got.size()), static_cast<double>(expected.size()),
                format.channels);
    int worst = 0;
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
        worst = std::max(worst, std::abs(got[i] - expected[i]));
    EXPECT_LE(worst, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, CdPcmConverterTest,
                         ::testing::Values(ConversionCase{44100, true, true, 0},
                                           ConversionCase{44100, false, true, 0},
                                           ConversionCase{44100, true, false, 0},
                                           ConversionCase{22050, true, true, 2},
                                           ConversionCase{11025, false, false, 1},
                                           ConversionCase{5500, false, true, 2}));

TEST(CdPcmConverterTest, FullRateStereoSixteenBitIsTheSameBytes) {
    const std::vector<char> bytes = AsBytes(CdSamples(4410));
    CdPcmConverter converter(MakePcmWaveFormat(44100, true, true));
    std::vector<char> out;
    converter.Convert(bytes.data(), bytes.size(), out);
    converter.Flush(out);
    EXPECT_EQ(out, bytes);
}

}  // namespace
}  // namespace tunedex
