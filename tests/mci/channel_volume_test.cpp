/*
 * Checks how a volume word, left channel in its low half and right in its high half, becomes one
 * gain per channel, and how those gains scale interleaved 16-bit stereo in place. Pcm lays sample
 * values out as the bytes that ScaleStereoPcm changes, and SampleAt reads the results back. The
 * scaling cases take their expected values from ChannelGain itself, so they rest on the gain curve
 * that the test before them pins down.
 */
#include "platform/mci/channel_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tunedex {
namespace {

// Minus infinity for a gain of 0, so the tests pass it only channel values from 1 up.
double Db(double gain) {
    return 20.0 * std::log10(gain);
}

// Frames of (left, right) samples as the sound output takes them.
std::vector<char> Pcm(const std::vector<std::int16_t>& samples) {
    std::vector<char> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Unsigned gives the bit pattern to split: -1 becomes 0xFFFF and is stored as two 0xFF
        // bytes, low byte first.
        const auto bits = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(bits & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(bits >> 8);
    }
    return bytes;
}

std::int16_t SampleAt(const std::vector<char>& bytes, std::size_t index) {
    // Without the step through uint8_t, a signed char of 0xFF would widen to -1 and its ones would
    // flood the high byte as well.
    const auto low = static_cast<std::uint8_t>(bytes[2 * index]);
    const auto high = static_cast<std::uint8_t>(bytes[2 * index + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

TEST(ChannelVolume, TheWordsAreLeftLowAndRightHigh) {
    EXPECT_EQ(PackVolume(0x1234, 0xABCD), 0xABCD1234u);
    EXPECT_EQ(LeftVolume(0xABCD1234u), 0x1234);
    EXPECT_EQ(RightVolume(0xABCD1234u), 0xABCD);
}

TEST(ChannelVolume, EqualStepsOfAChannelAreEqualStepsOfLoudness) {
    EXPECT_EQ(ChannelGain(0), 0.0);
    EXPECT_DOUBLE_EQ(ChannelGain(65535), 1.0);
    // The curve runs from value 1 at the bottom of the span to 65535 at 0 dB; 0 lies off it, as
    // true silence.
    EXPECT_NEAR(Db(ChannelGain(1)), -kVolumeSpanDb, 1e-9);
    const double step1 = Db(ChannelGain(0x5000)) - Db(ChannelGain(0x4000));
    const double step2 = Db(ChannelGain(0x6000)) - Db(ChannelGain(0x5000));
    EXPECT_GT(step1, 0.0);
    EXPECT_NEAR(step1, step2, 1e-9);
}

struct ScaleCase {
    const char* name;
    std::uint32_t volume;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleStereo : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleStereo, EachChannelByItsOwnGain) {
    const std::vector<std::int16_t> in = {32767, -32768, 12345, -20000, 1, -1, 0, 30000};
    std::vector<char> pcm = Pcm(in);
    ScaleStereoPcm(GetParam().volume, pcm.data(), pcm.size());
    const double gains[] = {ChannelGain(LeftVolume(GetParam().volume)),
                            ChannelGain(RightVolume(GetParam().volume))};
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double wanted = in[i] * gains[i % 2];
        // One unit of slack accepts rounding as well as truncation; the exact checks below cover
        // the two ends.
        EXPECT_LE(std::abs(SampleAt(pcm, i) - wanted), 1.0) << i;
        if (gains[i % 2] == 1.0) {
            EXPECT_EQ(SampleAt(pcm, i), in[i]) << "full is exact, " << i;
        }
        if (gains[i % 2] == 0.0) {
            EXPECT_EQ(SampleAt(pcm, i), 0) << "zero is silence, " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleStereo,
                         ::testing::Values(ScaleCase{"Full", kFullVolume}, ScaleCase{"Silent", 0},
                                           ScaleCase{"LeftOnly", PackVolume(0xFFFF, 0)},
                                           ScaleCase{"RightOnly", PackVolume(0, 0xFFFF)},
                                           ScaleCase{"HalfAndQuarter", PackVolume(0x8000, 0x4000)},
                                           ScaleCase{"Lowest", PackVolume(1, 0x0100)}));

}  // namespace
}  // namespace tunedex
