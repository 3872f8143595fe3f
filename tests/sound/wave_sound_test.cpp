/*
 * Builds small RIFF files in memory and checks which of them the wave parser takes and what it
 * reads from them. Chunk wraps a body with its id and size, Format uses it for the "fmt " chunk,
 * and Riff puts the file header in front. A WaveCase pairs one finished file with the expected
 * result; the last test reads such a file by its path.
 */
#include "platform/sound/wave_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tunedex {
namespace {

// Appends the low `size` bytes of value, lowest byte first, as RIFF stores its numbers: 11025
// (0x2B11) in 4 bytes becomes 11 2B 00 00.
void Put(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Chunk(const std::string& id, const std::string& body) {
    std::string chunk = id;
    Put(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk += body;
    // Chunks start at even offsets. The pad byte is not counted in the size: "abc" is stored with
    // size 3 but takes 4 bytes, and a reader that forgets this misses the next chunk.
    if (body.size() % 2 != 0) chunk.push_back('\0');
    return chunk;
}

std::string Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                   std::uint16_t bits) {
    std::string body;
    Put(body, tag, 2);
    Put(body, channels, 2);
    Put(body, rate, 4);
    // Bytes per second here and bytes per frame below: 11025 Hz, 2 channels and 16 bits give 44100
    // and 4.
    Put(body, rate * channels * bits / 8, 4);
    Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(body, bits, 2);
    return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks) {
    std::string file = "RIFF";
    // The size counts the letters of WAVE and the chunks, but not the 8 bytes before them.
    Put(file, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return file + "WAVE" + chunks;
}

struct WaveCase {
    const char* name;
    std::string file;
    bool parses;
    std::uint16_t channels = 0;
    std::uint16_t bits = 0;
    std::size_t sampleBytes = 0;
};

class ParseWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(ParseWave, TakesOnlyPcmOfEightOrSixteenBitsInOneOrTwoChannels) {
    const auto sound = ParseWaveSound(GetParam().file);
    ASSERT_EQ(sound.has_value(), GetParam().parses);
    if (!sound) return;
    EXPECT_EQ(sound->channels, GetParam().channels);
    EXPECT_EQ(sound->bitsPerSample, GetParam().bits);
    EXPECT_EQ(sound->sampleRate, 11025u);
    EXPECT_EQ(sound->samples.size(), GetParam().sampleBytes);
}

const std::string kSamples(12, '\x40');

// data_cut_to_whole_frames adds its data chunk after Riff has computed the size, and that chunk
// claims 32 bytes where only 7 follow. With frames of 4 bytes just one is whole, so 4 bytes are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseWave,
    ::testing::Values(
        WaveCase{"mono_8", Riff(Format(1, 1, 11025, 8) + Chunk("data", kSamples)), true, 1, 8, 12},
        WaveCase{"stereo_16", Riff(Format(1, 2, 11025, 16) + Chunk("data", kSamples)), true, 2, 16,
                 12},
        WaveCase{"odd_chunk_before_data",
                 Riff(Format(1, 1, 11025, 8) + Chunk("LIST", "abc") + Chunk("data", kSamples)),
                 true, 1, 8, 12},
        WaveCase{"data_cut_to_whole_frames",
                 Riff(Format(1, 2, 11025, 16)) + "data" + std::string("\x20\0\0\0", 4) +
                     std::string(7, 'x'),
                 true, 2, 16, 4},
        WaveCase{"not_riff", "RIFX" + Riff(Format(1, 1, 11025, 8)).substr(4), false},
        WaveCase{"not_pcm", Riff(Format(3, 1, 11025, 8) + Chunk("data", kSamples)), false},
        WaveCase{"24_bits", Riff(Format(1, 1, 11025, 24) + Chunk("data", kSamples)), false},
        WaveCase{"three_channels", Riff(Format(1, 3, 11025, 16) + Chunk("data", kSamples)), false},
        WaveCase{"no_rate", Riff(Format(1, 1, 0, 8) + Chunk("data", kSamples)), false},
        WaveCase{"data_before_format", Riff(Chunk("data", kSamples) + Format(1, 1, 11025, 8)),
                 false},
        WaveCase{"no_data", Riff(Format(1, 1, 11025, 8)), false},
        WaveCase{"chunk_past_the_end",
                 Riff(Format(1, 1, 11025, 8)) + "LIST" + std::string("\xff\xff\0\0", 4), false},
        WaveCase{"empty", "", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadWave, ReadsARegularFileAndRefusesAFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wave-test-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::filesystem::path file = folder / "0.wav";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the file is read.
    std::ofstream(file, std::ios::binary) << Riff(Format(1, 1, 11025, 8) + Chunk("data", kSamples));
    EXPECT_TRUE(ReadWaveSound(file).has_value());
    EXPECT_FALSE(ReadWaveSound(folder).has_value());
    EXPECT_FALSE(ReadWaveSound(folder / "missing.wav").has_value());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tunedex
