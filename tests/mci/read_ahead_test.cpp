/*
 * Checks that a ReadAhead hands on exactly the audio of the frames it was started with, both with
 * and without its worker thread. Each test writes a disc image whose samples tell which file frame
 * they belong to, starts the reader on a range, and lets ReadAll drain it before comparing. Disc
 * frames run 150 ahead of file frames.
 */
#include "platform/mci/read_ahead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/mci/image_drive.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "tests/mci/test_folder.h"

namespace tunedex {
namespace {

// Takes everything that is read, in small pieces, as a sound output would.
std::vector<char> ReadAll(ReadAhead& reader) {
    std::vector<char> all;
    std::vector<char> piece(5000);
    while (!reader.Exhausted()) {
        reader.FillNow();
        // Nothing may be ready yet when the worker is behind, so the loop ends on Exhausted and
        // not on an empty read.
        const std::size_t got = reader.Read(piece.data(), piece.size());
        all.insert(all.end(), piece.begin(), piece.begin() + std::ptrdiff_t(got));
        if (got == 0) std::this_thread::yield();
    }
    return all;
}

std::int16_t LeftSampleOf(const std::vector<char>& pcm, std::size_t frame) {
    std::int16_t left;
    std::memcpy(&left, pcm.data() + frame * kAudioFrameBytes, sizeof left);
    return left;
}

class ReadAheadTest : public ::testing::TestWithParam<bool> {};

TEST_P(ReadAheadTest, DeliversTheStretchInOrderAndNothingElse) {
    std::string error;
    ImageDrive drive(
        DiscImage::Open(testing::WriteDiscImage(FreshTestFolder(), "disc", {{400}}), error));
    ASSERT_TRUE(drive.MediaPresent()) << error;
    ReadAhead reader(GetParam());
    // The end is exclusive: 500 - 160 = 340 frames, the first being file frame 10.
    reader.Start(drive, 160, 500);  // more than the buffer holds
    const std::vector<char> all = ReadAll(reader);
    ASSERT_EQ(all.size(), std::size_t(340) * kAudioFrameBytes);
    for (std::size_t frame = 0; frame < 340; ++frame)
        ASSERT_EQ(LeftSampleOf(all, frame), testing::ExpectedSample(std::int32_t(10 + frame)));
    EXPECT_FALSE(reader.FailedFrame());
}

TEST_P(ReadAheadTest, ARestartDropsWhatWasBuffered) {
    std::string error;
    ImageDrive drive(
        DiscImage::Open(testing::WriteDiscImage(FreshTestFolder(), "disc", {{400}}), error));
    ReadAhead reader(GetParam());
    reader.Start(drive, 150, 550);
    reader.FillNow();
    // Getting just two frames, the first being 500 - 150 = 350, shows that nothing of the earlier
    // range is left.
    reader.Start(drive, 500, 502);
    const std::vector<char> all = ReadAll(reader);
    ASSERT_EQ(all.size(), std::size_t(2) * kAudioFrameBytes);
    EXPECT_EQ(LeftSampleOf(all, 0), testing::ExpectedSample(350));
}

INSTANTIATE_TEST_SUITE_P(WorkerOrNot, ReadAheadTest, ::testing::Bool());

}  // namespace
}  // namespace tunedex
