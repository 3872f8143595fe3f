/*
 * Writes small wave files through RiffWriter and checks them byte by byte, with the test reader
 * and with sox. Chunks nest: each one opened is closed by an Ascend, innermost first, and closing
 * it is what makes its size field right. The tests cover odd and empty data, a path that cannot be
 * created, and a write that fails halfway through a recording.
 */
#include "recording/riff_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/wave_in/wave_format.h"
#include "tests/mci/test_folder.h"
#include "tests/recording/wave_file_check.h"

namespace tunedex {
namespace {

std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The size is stored low byte first, so the loop starts at the last byte and shifts upwards: 2C 00
// 00 00 gives 44. The caller makes sure that four bytes are there.
std::uint32_t SizeAt(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A wave file as recording writes it: RIFF/WAVE, "fmt " with 16 bytes, "data".
bool WriteWave(RiffWriter& writer, const std::filesystem::path& path, const PcmWaveFormat& format,
               const std::vector<char>& samples) {
    // The chain stops at the first step that fails. The first Ascend closes "fmt " so that "data"
    // becomes its neighbour and not its child; the last two close "data" and then the RIFF chunk
    // around it.
    const auto bytes = PcmWaveFormatBytes(format);
    return writer.Open(path) && writer.CreateRiffChunk("WAVE") && writer.CreateChunk("fmt ") &&
           writer.Write(bytes.data(), bytes.size()) && writer.Ascend() &&
           writer.CreateChunk("data") && writer.Write(samples.data(), samples.size()) &&
           writer.Flush() && writer.Ascend() && writer.Ascend() && writer.Close();
}

// The headers take 44 bytes: 12 for RIFF and WAVE, 24 for "fmt " and 8 for the head of "data". One
// sample gives 44 + 1 + 1 pad = 46, the same length as two samples.
struct SizeCase {
    std::size_t samples;
    std::size_t fileBytes;  // with a pad byte after an odd data chunk
};

class RiffSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RiffSizeTest, AscendFillsInEachChunkSizeAndPadsAnOddOne) {
    const auto folder = FreshTestFolder();
    const std::vector<char> samples(GetParam().samples, '\x80');
    RiffWriter writer;
    ASSERT_TRUE(
        WriteWave(writer, folder / "a.wav", MakePcmWaveFormat(11025, false, false), samples));
    const auto bytes = FileBytes(folder / "a.wav");
    // Stops the test on a wrong length, as the fixed offsets below need at least the 44 header
    // bytes.
    ASSERT_EQ(bytes.size(), GetParam().fileBytes);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    // The outer size leaves out its own 8 bytes but does include the pad: 38 for the file of 46
    // bytes.
    EXPECT_EQ(SizeAt(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(SizeAt(bytes, 16), 16u);
    // The data chunk starts at 12 + 8 + 16 = 36, and its size follows the four letters at 40.
    EXPECT_EQ(std::string(bytes.data() + 36, 4), "data");
    EXPECT_EQ(SizeAt(bytes, 40), GetParam().samples);  // the pad is not counted
    const auto sox = testing::AskSox(folder / "a.wav");
    ASSERT_TRUE(sox) << "sox cannot read it";
    EXPECT_EQ(sox->samples, static_cast<long>(GetParam().samples));
    EXPECT_EQ(sox->rate, 11025);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RiffSizeTest,
                         ::testing::Values(SizeCase{0, 44}, SizeCase{1, 46}, SizeCase{2, 46},
                                           SizeCase{100001, 100046}));

TEST(RiffWriterTest, AFileThatCannotBeCreatedIsSaid) {
    RiffWriter writer;
    // The parent folder does not exist, and Open must not create it. The writer is then as good as
    // unopened, so a later Write has to fail too.
    EXPECT_FALSE(writer.Open(FreshTestFolder() / "missing" / "a.wav"));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write("x", 1));
}

// The disk fills up: the flush that does not fit is taken back whole, and ascending still
// gives a file that says how much it holds.
TEST(RiffWriterTest, AFullDiskKeepsWhatWasWrittenBeforeAndAValidFile) {
    const auto folder = FreshTestFolder();
    const auto path = folder / "full.wav";
    RiffWriter writer;
    const auto format = PcmWaveFormatBytes(MakePcmWaveFormat(11025, false, false));
    ASSERT_TRUE(writer.Open(path));
    writer.CreateRiffChunk("WAVE");
    writer.CreateChunk("fmt ");
    writer.Write(format.data(), format.size());
    writer.Ascend();
    writer.CreateChunk("data");
    const std::vector<char> block(1000, '\x40');
    // The first block is flushed before the limit is set, so 44 + 1000 = 1044 bytes are already in
    // the file.
    ASSERT_TRUE(writer.Write(block.data(), block.size()) && writer.Flush());

    // A file-size limit stands in for the full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    // Leaves 456 bytes for the second block of 1000, so its flush can get only partly through.
    limit.rlim_cur = 1500;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    writer.Write(block.data(), block.size());
    // The result is kept and checked after the limit and the signal handler are restored. The
    // steps that close the file still run under the limit: the size fields lie near the start, so
    // they can be rewritten even though the file cannot grow.
    const bool flushed = writer.Flush();
    writer.Ascend();
    writer.Ascend();
    writer.Close();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(flushed);
    const auto wave = testing::ReadWaveFile(path);
    ASSERT_TRUE(wave);
    // The 456 bytes that would have fitted must be gone as well, and the sizes must describe the
    // first block alone.
    EXPECT_EQ(wave->data, block);
    EXPECT_TRUE(testing::AskSox(path));
}

}  // namespace
}  // namespace tunedex
