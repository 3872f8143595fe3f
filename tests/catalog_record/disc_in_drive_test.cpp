// A disc goes in and out of the drive while the real status poll runs: its record is looked
// up on the way in and offered for saving on the way out.

#include <gtest/gtest.h>

#include "platform/mci/disc_time.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"
#include "player/cd_device.h"
#include "player/status_poll.h"
#include "tests/catalog_record/catalog_fixture.h"

namespace tunedex {
namespace {

// The main window's part in the poll's new-disc and disc-removal steps, as far as the record
// is concerned; the panel, menus and timer are not needed here.
class RecordPlayerView : public PlayerView {
public:
    RecordPlayerView(DiscToc& toc, testing::FakeRecordFields& fields, RecordContext context)
        : toc_(toc), fields_(fields), context_(context) {}

    // The key goes into the disc first, because the lookup is given nothing but the context.
    void LookUpCurrentDisc() override {
        StoreDiscKey(context_.disc,
                     MakeDiscKey(toc_.discLengthMs, toc_.trackCount, TrackLengths(toc_)));
        // The qualifier is needed: inside the class the plain name means this member, which takes
        // no arguments.
        tunedex::LookUpCurrentDisc(context_);
    }
    void OfferToSaveChanges() override { tunedex::OfferToSaveChanges(context_); }
    // Both halves are needed: clearing the disc does not touch the window's fields, and Blank()
    // also drops the list selection.
    void ClearCurrentDisc() override {
        tunedex::ClearCurrentDisc(context_.disc);
        fields_.Blank();
    }
    void RefreshDisplay() override {}
    void RebuildControlMenu() override {}
    void FillTrackGrid() override {}
    void RepaintTrackGrid() override {}
    void UpdateIconCaption() override {}
    void KillPollTimer() override {}
    void RestartPollTimer() override {}
    void SetBusyCursor(bool) override {}
    void RunProgramDialog() override {}

private:
    DiscToc& toc_;
    testing::FakeRecordFields& fields_;
    RecordContext context_;
};

class DiscInDriveTest : public testing::CatalogFixture {
protected:
    DiscInDriveTest() {
        const auto seconds = [](int s) { return testing::TrackSpec{s * kFramesPerSecond}; };
        image_ = testing::WriteDiscImage(folder, "disc", {seconds(4), seconds(3), seconds(2)});
        OpenCdDevice(false);
        boxes.shown.clear();  // the device has no drive until a disc image goes in
    }
    // Runs before the members are destroyed, so the device is closed while device_ still exists.
    ~DiscInDriveTest() override { CloseCdDevice(); }

    // One poll after the image goes in is enough to load the TOC and look the record up. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void PutDiscIn() {
        std::string error;
        ASSERT_TRUE(device_.InsertImage(image_, &error)) << error;
        PollCdStatus(ctx_);
        ASSERT_TRUE(toc_.loaded);
    }
    // The poll that finds the door open offers to save before it clears the disc; the other way
    // round there would be nothing left to save.
    void TakeDiscOut() {
        SendDeviceCommand("set cdrom door open");
        PollCdStatus(ctx_);
        ASSERT_FALSE(toc_.loaded);
    }
    // Track 2 stays unnamed, so names that slipped by one track would show up.
    void TypeRecord() {
        Type(kArtistField, "Bluebird");
        Type(kTitleField, "Gold");
        TypeTrackName(1, "Morning");
        TypeTrackName(3, "Night");
    }
    void ExpectRecordShown() {
        EXPECT_EQ(fields.FieldText(kArtistField), "Bluebird");
        EXPECT_EQ(fields.FieldText(kTitleField), "Gold");
        EXPECT_EQ(disc.trackNames[0], "Morning");
        EXPECT_EQ(disc.trackNames[2], "Night");
    }

    // Members are built in this order and destroyed in reverse: view_ and ctx_ refer to the ones
    // above them, so they come last.
    testing::ManualMciDevice device_;
    std::filesystem::path image_;
    DiscToc toc_;
    PlayerState player_ = InitialPlayerState(settings);
    RecordPlayerView view_{toc_, fields, Context()};
    PlayerContext ctx_{toc_, player_, settings, false, view_};
};

TEST_F(DiscInDriveTest, ASavedRecordComesBackWhenTheDiscReturns) {
    settings.AutoSave = 0;
    PutDiscIn();
    EXPECT_EQ(fields.FieldText(kArtistField), "");
    TypeRecord();
    RecordContext context = Context();
    ASSERT_EQ(SaveCurrentRecordCommand(context), 0);
    // With AutoSave off, an unsaved change would bring up a box here; the empty list at the end
    // shows that saving had settled the edits.
    TakeDiscOut();
    EXPECT_EQ(disc.artist, "");

    PutDiscIn();
    ExpectRecordShown();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DiscInDriveTest, WithAutoSaveTakingTheDiscOutSavesIt) {
    settings.AutoSave = 1;
    PutDiscIn();
    TypeRecord();
    TakeDiscOut();
    PutDiscIn();
    ExpectRecordShown();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DiscInDriveTest, WithoutAutoSaveTheUserIsAskedOnTheWayOut) {
    settings.AutoSave = 0;
    PutDiscIn();
    TypeRecord();
    // Queued before the disc leaves, because the box is answered inside the poll.
    boxes.Answer(IDNO);
    TakeDiscOut();
    ASSERT_EQ(boxes.shown.size(), 1u);
    PutDiscIn();
    EXPECT_EQ(fields.FieldText(kArtistField), "");
    EXPECT_TRUE(StoredRecords().empty());
}

}  // namespace
}  // namespace tunedex
