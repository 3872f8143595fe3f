/*
 * Checks the generated demo disc and how choosing a drive changes what an opened device reports.
 * EnsureDemoDisc writes a disc image into a folder and returns its sheet, which DiscImage then
 * opens like any other. SelectDrive and LoadDiscImage take no device argument, yet their effect is
 * seen through the commands sent afterwards.
 */
#include "platform/mci/demo_disc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/mci/disc_image.h"
#include "tests/mci/device_fixture.h"

namespace tunedex {
namespace {

using DemoDiscTest = DeviceTest;

TEST_F(DemoDiscTest, IsWrittenOnceAndPlaysAsADiscOfAudioTracks) {
    std::string error;
    const auto sheet = EnsureDemoDisc(folder / "demo", error);
    ASSERT_TRUE(sheet) << error;
    const auto written = std::filesystem::last_write_time(*sheet);
    // The second call must find the finished disc and return the same path; an unchanged
    // modification time shows that it wrote nothing.
    ASSERT_EQ(EnsureDemoDisc(folder / "demo", error), sheet);
    EXPECT_EQ(std::filesystem::last_write_time(*sheet), written) << "written again";

    const auto image = DiscImage::Open(*sheet, error);
    ASSERT_TRUE(image) << error;
    const DiscLayout& disc = image->Layout();
    ASSERT_GE(disc.tracks.size(), 3u);
    std::set<std::int32_t> lengths;
    std::set<std::string> openings;
    for (std::size_t t = 0; t < disc.tracks.size(); ++t) {
        EXPECT_TRUE(disc.tracks[t].audio);
        // A track ends where the next one starts, and the last one at the lead-out.
        const std::int32_t end =
            t + 1 < disc.tracks.size() ? disc.tracks[t + 1].startFrame : disc.leadOutFrame;
        lengths.insert(end - disc.tracks[t].startFrame);
        // Two seconds in, past the fade: a tone, and not the same one as another track's.
        std::string pcm(kAudioFrameBytes, '\0');
        ASSERT_TRUE(image->ReadAudio(disc.tracks[t].startFrame + 150, 1, pcm.data()));
        EXPECT_NE(pcm, std::string(kAudioFrameBytes, '\0'));
        openings.insert(pcm);
    }
    // The sets drop duplicates, so equal sizes mean that no two tracks share a length or an
    // opening sound.
    EXPECT_EQ(lengths.size(), disc.tracks.size()) << "every track has its own length";
    EXPECT_EQ(openings.size(), disc.tracks.size());
}

TEST_F(DemoDiscTest, DriveDemoPutsTheDemoDiscInTheDrive) {
    ASSERT_TRUE(SelectDrive("demo", folder).ok);
    ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
    EXPECT_EQ(Send("status cdrom ready").text, "true");
    EXPECT_EQ(Number("status cdrom start position"), 2001);
    EXPECT_TRUE(std::filesystem::exists(folder / "demo"));
}

TEST_F(DemoDiscTest, ADriveThatIsNotThereIsAnError) {
    const DriveSelection selection = SelectDrive("/dev/no-such-drive", folder);
    EXPECT_FALSE(selection.ok);
    EXPECT_EQ(selection.error, "The CD drive \"/dev/no-such-drive\" cannot be opened.");
    // A drive that cannot be opened counts as no drive at all, so the open command fails too. A
    // bad image, in the next test, still leaves a drive that opens empty.
    EXPECT_EQ(Send("open cdaudio shareable alias cdrom").error, MCIERR_CANNOT_LOAD_DRIVER);
}

TEST_F(DemoDiscTest, ABadImageLeavesAnEmptyDriveForTheNextOne) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // SelectDrive reads it.
    std::ofstream(folder / "bad.cue") << "FILE \"none.bin\" BINARY\n";
    EXPECT_FALSE(SelectDrive((folder / "bad.cue").string(), folder).ok);
    ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
    EXPECT_EQ(Send("status cdrom ready").text, "false");
    // The device is already open and picks up the new disc without another open command.
    ASSERT_TRUE(LoadDiscImage(testing::WriteDiscImage(folder, "good", {{100}})).ok);
    EXPECT_EQ(Send("status cdrom ready").text, "true");
}

}  // namespace
}  // namespace tunedex
