// The libcdio drive, run on libcdio's own reading of a one-file CUE sheet, since a test
// machine has no CD drive. It must see the disc as our own image reader does.

#include "platform/mci/cdio_drive.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/mci/disc_image.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "tests/mci/test_folder.h"

namespace tunedex {
namespace {

using testing::ExpectedSample;

TEST(CdioDrive, SeesTheSameDiscAsTheImageReader) {
    const auto sheet =
        testing::WriteDiscImage(FreshTestFolder(), "disc", {{100}, {50, false, 0, 10}, {40, true}});
    std::string error;
    const auto drive = OpenCdioDrive(sheet.string(), error);
    ASSERT_TRUE(drive) << error;
    const auto image = DiscImage::Open(sheet, error);
    ASSERT_TRUE(image) << error;

    ASSERT_TRUE(drive->MediaPresent());
    const auto layout = drive->Layout();
    ASSERT_TRUE(layout);
    const DiscLayout& expected = image->Layout();
    ASSERT_EQ(layout->tracks.size(), expected.tracks.size());
    for (std::size_t t = 0; t < expected.tracks.size(); ++t) {
        EXPECT_EQ(layout->tracks[t].startFrame, expected.tracks[t].startFrame) << t;
        EXPECT_EQ(layout->tracks[t].audio, expected.tracks[t].audio) << t;
    }
    EXPECT_EQ(layout->leadOutFrame, expected.leadOutFrame);

    // In order, then after a jump back: the paranoia reader follows the seek.
    for (const std::int32_t frame : {150, 151, 152, 260, 200}) {
        std::vector<char> pcm(kAudioFrameBytes);
        ASSERT_TRUE(drive->ReadAudio(frame, 1, pcm.data())) << frame;
        std::int16_t left;
        std::memcpy(&left, pcm.data(), sizeof left);
        EXPECT_EQ(left, ExpectedSample(frame - 150)) << frame;
    }
}

}  // namespace
}  // namespace tunedex
