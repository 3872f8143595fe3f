// Discs from CUE sheets: each disc key is the one the player gives the disc in the drive, the
// catalog gains a record for each disc it lacks, and the summary counts what happened.

#include "catalog/cue_import/cue_disc_import.h"

#include "catalog/cue_import/cue_import_command.h"
#include "platform/file_dialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "catalog/storage/catalog_storage.h"
#include "platform/mci/disc_image.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"
#include "player/cd_device.h"
#include "tests/catalog_record/catalog_fixture.h"
#include "tests/cue_import/cue_sheet_writer.h"

namespace tunedex::testing {
namespace {

namespace fs = std::filesystem;

// The key the status poll builds for the disc image in the drive.
DiscKey KeyInTheDrive(ManualMciDevice& device, const fs::path& sheet) {
    std::string error;
    EXPECT_TRUE(device.InsertImage(sheet, &error)) << error;
    SendDeviceCommand("set cdrom time format milliseconds");
    const auto tracks = static_cast<int16_t>(QueryDeviceNumber("status cdrom number of tracks", 20));
    std::vector<std::int32_t> lengths;
    for (int t = 1; t <= tracks; ++t)
        lengths.push_back(QueryDeviceNumber(("status cdrom length track " + std::to_string(t)).c_str(), 20));
    return MakeDiscKey(QueryDeviceNumber("status cdrom length", 30), tracks, lengths);
}

class CueImportTest : public CatalogFixture {
protected:
    CueImportSummary Add(const fs::path& from) {
        return AddDiscsFromCueSheets(baseName, FindCueSheets(from), "Rock", "20270103", nullptr);
    }
};

TEST_F(CueImportTest, EachDiscKeyIsTheOneThePlayerGivesTheDisc) {
    const fs::path sheets = folder / "sheets";
    struct Case {
        const char* name;
        std::vector<TrackSpec> tracks;
    } const cases[] = {
        // Each disc runs past a minute, so the sheets' times have minutes too.
        {"one track", {{75 * 70}}},
        {"two tracks: no third length", {{75 * 61 + 3}, {75 * 45 + 74}}},
        {"pregap and INDEX 00", {{75 * 40, false, 150, 0}, {75 * 30, false, 0, 75}, {75 * 20}}},
        {"audio then a data track", {{75 * 30}, {75 * 20}, {75 * 15}, {75 * 20, true}}},
    };
    ManualMciDevice device;
    OpenCdDevice(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sheet = WriteDiscImage(sheets / c.name, "disc", c.tracks);
        std::string error;
        const auto image = DiscImage::Open(sheet, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(DiscKeyOfLayout(image->Layout()), KeyInTheDrive(device, sheet));
    }
    CloseCdDevice();
}

TEST_F(CueImportTest, DiscsTheCatalogLacksAreAddedNamedFromTheSheet) {
    const fs::path sheets = folder / "sheets";
    SheetDisc named = GeneratedDisc(1);
    named.performer = "Caf\xC3\xA9 Tacvba";  // UTF-8 in the sheet
    named.trackTitles.resize(2);
    SheetDisc unnamed = GeneratedDisc(2);
    unnamed.performer.clear();
    unnamed.title.clear();
    unnamed.trackTitles.clear();
    WriteSheetDisc(sheets / "a", "named", named);
    WriteSheetDisc(sheets / "Folder Artist", "Sheet Title", unnamed);
    WriteSheetDisc(sheets / "b" / "deeper", "again", named);  // the same disc once more
    std::ofstream(sheets / "broken.CUE") << "FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n"
                                            "    INDEX 01 00:00:00\n";
    std::ofstream(sheets / "notes.txt") << "not a sheet";

    const CueImportSummary summary = Add(sheets);

    EXPECT_TRUE(summary.catalogOpened);
    EXPECT_EQ(summary.added, 2);
    EXPECT_EQ(summary.present, 1);
    EXPECT_EQ(summary.unreadable, 1);
    ASSERT_EQ(summary.problems.size(), 1u);
    EXPECT_NE(summary.problems[0].find("missing.bin"), std::string::npos) << summary.problems[0];
    EXPECT_NE(summary.problems[0].find("broken.CUE"), std::string::npos)
        << "which of many sheets names the file: " << summary.problems[0];

    const std::vector<std::vector<char>> records = StoredRecords();
    ASSERT_EQ(records.size(), 2u);
    std::map<std::string, const char*> byArtist;
    for (const auto& record : records)
        byArtist[ReadTextField(record.data(), kArtistOffset, kArtistSize)] = record.data();
    const char* first = byArtist["Caf\xE9 Tacvba"];  // stored as Windows-1252
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ReadTextField(first, kTitleOffset, kTitleSize), "Album 1");
    EXPECT_EQ(ReadTextField(first, kCategoryOffset, kCategorySize), "Rock");
    EXPECT_EQ(ReadTextField(first, kPurchaseDateOffset, kPurchaseDateSize), "20270103");
    const auto names = ReadTrackNames(first, kMaxSavedRecordLength, named.trackFrames.size());
    EXPECT_EQ(names[0], "Track 1 of 1");
    EXPECT_EQ(names[1], "Track 2 of 1");
    EXPECT_EQ(names[2], "") << "a track the sheet names not";
    const char* second = byArtist["Folder Artist"];
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ReadTextField(second, kTitleOffset, kTitleSize), "Sheet Title");

    const CueImportSummary again = Add(sheets);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.present, 3) << "existing records are left alone";
    EXPECT_EQ(StoredRecords(), records);
}

TEST_F(CueImportTest, NinetyNineLongNamesStillFitTheRecord) {
    SheetDisc full = GeneratedDisc(3);
    full.trackFrames.assign(99, 75 * 30);
    full.trackTitles.assign(99, std::string(80, 'n'));
    const fs::path sheet = WriteSheetDisc(folder / "long", "long", full);
    std::string error;
    const auto image = DiscImage::Open(sheet, error);
    ASSERT_TRUE(image) << error;
    const std::string record =
        RecordOfCueDisc(image->Layout(), image->Text(), sheet, "", "20270103");
    EXPECT_LE(record.size(), kMaxSavedRecordLength);
    const auto names = ReadTrackNames(record.data(), record.size(), 99);
    EXPECT_EQ(names[98].size(), (kMaxSavedRecordLength - kTrackNamesOffset) / 99 - 1);
}

TEST_F(CueImportTest, TheCommandWalksTheChosenFolderAndTellsWhatCameOfEachSheet) {
    const fs::path sheets = folder / "sheets";
    for (int n = 0; n < 3; ++n) WriteSheetDisc(sheets, "disc" + std::to_string(n), GeneratedDisc(n));
    for (int n = 0; n < 7; ++n) std::ofstream(sheets / ("bad" + std::to_string(n) + ".cue")) << "TRACK";
    std::vector<FileDialogRequest> asked;
    std::vector<std::string> answer{sheets.string()};
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
        asked.push_back(request);
        return answer;
    });
    int progressOpened = 0;
    const CueImportContext context{baseName, "Jazz", "20270103", [&progressOpened] {
                                       ++progressOpened;
                                       return std::unique_ptr<ProgressMeter>();
                                   }};

    EXPECT_TRUE(AddDiscsFromCueSheetsCommand(context));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, FileDialogKind::Folder);
    EXPECT_EQ(asked[0].title, "Add discs from CUE sheets");
    EXPECT_EQ(progressOpened, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string& text = boxes.shown[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "3 discs added, 0 already in the catalog, 7 sheets could not be read.");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 5) << "five reasons, then more";
    EXPECT_EQ(text.substr(text.size() - 3), "...");
    EXPECT_EQ(StoredRecords().size(), 3u);

    boxes.shown.clear();
    answer = {(folder / "empty").string()};
    fs::create_directory(answer[0]);
    EXPECT_FALSE(AddDiscsFromCueSheetsCommand(context));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "No CUE sheets were found in '" + answer[0] + "' or the folders below it.");
    answer.clear();
    EXPECT_FALSE(AddDiscsFromCueSheetsCommand(context)) << "cancelled";
    SetFileDialogHandler(previous);
}

}  // namespace
}  // namespace tunedex::testing
