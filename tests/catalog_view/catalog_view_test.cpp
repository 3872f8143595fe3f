#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "catalog/extra/extra_store.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/view/catalog_view_messages.h"
#include "catalog/view/catalog_view_rows.h"
#include "catalog/view/record_order.h"
#include "catalog/view/record_editor.h"
#include "catalog/view/track_name_editor.h"
#include "resources/string_table.h"
#include "tests/catalog_view/catalog_view_fixture.h"
#include "tests/isam/file_set_snapshot.h"

namespace tunedex::testing {
namespace {

using CatalogViewTest = CatalogViewFixture;

std::string Field(const std::vector<char>& record, std::size_t offset, std::size_t size) {
    return ReadTextField(record.data(), offset, size);
}
std::string StoredArtist(const std::vector<char>& record) {
    return Field(record, kArtistOffset, kArtistSize);
}
std::string StoredWaveFolder(const std::vector<char>& record) {
    return Field(record, kWaveFolderOffset, kWaveFolderSize);
}

// The artist and title a record row shows.
std::string Shown(const std::string& row) {
    return std::string(RowField(row, 0)) + "\t" + std::string(RowField(row, 1));
}

// A record row of the fixture's records: its category, codes and date, and the 16:40 of
// the first records' disc lengths.
std::string FixtureRecordRow(const std::string& artist, const std::string& title,
                             const std::string& tracks, std::int32_t address, int digit) {
    return RecordRowText({artist, title, "Jazz", "AB", "07/04/1995", tracks, "16:40"}, address,
                         digit);
}

TEST_F(CatalogViewTest, AnEmptyCatalogShowsNoRowsAndDisablesTheThreeButtons) {
    Open();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Enabled(kCatalogDeleteButton));
    EXPECT_FALSE(Enabled(kCatalogEditButton));
    EXPECT_FALSE(Enabled(kCatalogPlayButton));
    Press(kCatalogDeleteButton);
    Press(kCatalogEditButton);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CatalogViewTest, RowsComeInArtistOrderAndEqualArtistsInTheOrderOfAdding) {
    Add("Zappa", "Apostrophe");
    Add("Same", "First");
    Add("Abba", "Arrival", {}, "A\\A760801");
    Add("Same", "Second");
    Add("Same", "Third");
    Open();
    std::vector<std::string> shown;
    for (const std::string& row : Rows()) shown.push_back(Shown(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"Abba\tArrival", "Same\tFirst", "Same\tSecond",
                                               "Same\tThird", "Zappa\tApostrophe"}));
    // Recordings give a record row the digit 4, others 0; the address reads back the record.
    EXPECT_EQ(RowDigit(Row(0)), 4);
    EXPECT_EQ(RowDigit(Row(1)), 0);
    EXPECT_NE(RowAddress(Row(0)), RowAddress(Row(1)));
    EXPECT_EQ(controls.lists[kCatalogList].rowHeight, 20);
}

struct ButtonCase {
    const char* name;
    int row;  // after opening record 0 (tracks 1 and 3 recorded)
    bool deleteEnabled;
    bool editEnabled;
    bool playEnabled;
};

class ButtonRule : public CatalogViewFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonRule, FollowsTheSelectedRow) {
    Add("Artist", "Title", {"a", "b", "c"}, "A\\T760801");
    WriteWave("A\\T760801", 1);
    WriteWave("A\\T760801", 3);
    Open();
    DoubleClick(0);
    // A track row leaves Edit as it was: start from a disabled one.
    controls.Enable(kCatalogEditButton, false);
    Select(GetParam().row);
    EXPECT_EQ(Enabled(kCatalogDeleteButton), GetParam().deleteEnabled);
    EXPECT_EQ(Enabled(kCatalogEditButton), GetParam().editEnabled);
    EXPECT_EQ(Enabled(kCatalogPlayButton), GetParam().playEnabled);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonRule,
                         ::testing::Values(ButtonCase{"none", -1, false, false, false},
                                           ButtonCase{"record", 0, true, true, false},
                                           ButtonCase{"recorded_track", 1, true, false, true},
                                           ButtonCase{"track_without_file", 2, false, false,
                                                      false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Listing, opening a record's rows and playing one of its tracks only read the catalog.
TEST_F(CatalogViewTest, ShowingRecordsAndPlayingTracksLeavesTheCatalogFilesAsTheyWere) {
    Add("Zappa", "Apostrophe");
    Add("Abba", "Arrival", {"One", "Two"}, "A\\A760801");
    WriteWave("A\\A760801", 1);
    FileSetSnapshot::Backdate(baseName);
    const FileSetSnapshot before(baseName);

    Open();
    ASSERT_EQ(Rows().size(), 2u);
    DoubleClick(0);
    ASSERT_EQ(Rows().size(), 4u);
    Select(1);
    Press(kCatalogPlayButton);
    EXPECT_EQ(sound.played.size(), 1u);

    EXPECT_TRUE(FileSetSnapshot(baseName) == before) << "the files were written";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CatalogViewTest, ARecordThatCannotBeReadIsToldOnceAsDamage) {
    Add("Abba", "Arrival");
    Add("Beatles", "Help");
    Add("Cream", "Wheels");
    {
        // The second record added (Beatles) no longer has the slot its mapper entry names, and
        // no journal holds the bytes that would put it right.
        std::filesystem::remove(baseName + ".jn");
        std::fstream mapper(baseName + ".mp", std::ios::binary | std::ios::in | std::ios::out);
        mapper.seekp(538 + 6);
        mapper.write("\xF0\xFF\xFF\x7F", 4);
    }
    Open();
    // Rows come from the index; a record is read only when its row is drawn, and one that
    // cannot be is drawn empty and told after the drawing, once.
    std::vector<std::string> shown;
    for (const std::string& row : Rows()) shown.push_back(Shown(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"Abba\tArrival", "\t", "Cream\tWheels"}));
    EXPECT_TRUE(boxes.shown.empty()) << "not while the rows are drawn";
    ASSERT_EQ(controls.timers.count(3), 1u);
    Tick(3);
    EXPECT_EQ(controls.timers.count(3), 0u);
    controls.lists[kCatalogList].source.prepare(controls.RowItems(kCatalogList));
    Rows();
    Tick(3);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.find("The catalog '" + baseName + "' is damaged:"), 0u)
        << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("\ntunfix " + baseName), std::string::npos);
}

TEST_F(CatalogViewTest, DoubleClickOpensARecordUnderItsRowAndAgainClosesIt) {
    Add("Artist", "Title", {"Intro", "Middle", ""}, "A\\T760801");
    Add("Other", "Disc", {"x"});
    WriteWave("A\\T760801", 2);
    Open();
    const std::int32_t address = RowAddress(Row(0));
    DoubleClick(0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          FixtureRecordRow("Artist", "Title", "3", address, 5),
                          TrackRowText(1, "Intro", address, 2),
                          TrackRowText(2, "Middle", address, 6),
                          TrackRowText(3, "", address, 2),
                          FixtureRecordRow("Other", "Disc", "1", RowAddress(Row(4)), 0),
                      }));
    EXPECT_EQ(controls.Selection(kCatalogList), 0);
    DoubleClick(0);
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Row(0), FixtureRecordRow("Artist", "Title", "3", address, 4));
    EXPECT_EQ(controls.Selection(kCatalogList), 0);
}

TEST_F(CatalogViewTest, ARecordWithoutRecordingsShowsBlackTrackRows) {
    Add("Artist", "Title", {"a", "b"});
    Open();
    DoubleClick(0);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(RowDigit(Row(1)), 2);
    EXPECT_EQ(RowDigit(Row(2)), 2);
    const RowPainter& painter = controls.lists[kCatalogList].painter;
    ASSERT_TRUE(painter);
    for (int row = 0; row < 3; ++row) {
        for (const RowText& text : painter(Row(row)).texts) EXPECT_EQ(text.rgb, kRowBlack);
    }
}

struct PlayCase {
    const char* name;
    bool waveFile;
    bool viaPlayButton;
};

class DoubleClickOnTrack : public CatalogViewFixture,
                           public ::testing::WithParamInterface<PlayCase> {};

TEST_P(DoubleClickOnTrack, PlaysOnlyATrackWithAWaveFile) {
    Add("Artist", "Title", {"a", "b"}, "A\\T760801");
    const auto file = WriteWave("A\\T760801", 2);
    if (!GetParam().waveFile) std::filesystem::remove(file);
    Open();
    DoubleClick(0);
    if (GetParam().viaPlayButton) {
        Select(2);
        Press(kCatalogPlayButton);
    } else {
        DoubleClick(2);
    }
    if (GetParam().waveFile) {
        EXPECT_EQ(sound.played, std::vector<std::filesystem::path>{file});
        EXPECT_GE(sound.stops, 1);  // whatever played before is stopped first
    } else {
        EXPECT_TRUE(sound.played.empty());
    }
    EXPECT_EQ(controls.Selection(kCatalogList), 2);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickOnTrack,
                         ::testing::Values(PlayCase{"with_file", true, false},
                                           PlayCase{"without_file", false, false},
                                           PlayCase{"play_button", true, true},
                                           PlayCase{"play_button_without_file", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogViewTest, AWaveFileThatCannotBePlayedNamesItsPath) {
    Add("Artist", "Title", {"a"}, "A\\T760801");
    const auto file = WriteWave("A\\T760801", 1);
    sound.fails = true;
    Open();
    DoubleClick(0);
    DoubleClick(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              FormatText(LoadString(kCannotPlayWaveFileString), file.string().c_str()));
    EXPECT_EQ(boxes.shown[0].caption, "Error!");
}

TEST_F(CatalogViewTest, ClosingTheDialogStopsTheSound) {
    Open();
    for (int button : {1, 2}) {
        const int stopsBefore = sound.stops;
        Press(button);
        EXPECT_EQ(sound.stops, stopsBefore + 1);
    }
    EXPECT_EQ(controls.ended, (std::vector<int>{1, 2}));
}

TEST_F(CatalogViewTest, DeletingTheLastWaveFileEmptiesTheFolderAndKeepsTheRowOpen) {
    Add("Artist", "Title", {"a", "b", "c"}, "A\\T760801");
    const auto second = WriteWave("A\\T760801", 2);
    const auto third = WriteWave("A\\T760801", 3);
    Open();
    DoubleClick(0);
    boxes.Answer(IDYES);
    Select(3);
    Press(kCatalogDeleteButton);
    EXPECT_FALSE(std::filesystem::exists(third));
    EXPECT_EQ(RowDigit(Row(3)), 2);
    EXPECT_EQ(RowDigit(Row(0)), 5);  // one recording is left
    EXPECT_EQ(StoredWaveFolder(StoredRecords().at(0)), "A\\T760801");

    boxes.Answer(IDYES);
    Select(2);
    Press(kCatalogDeleteButton);
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_EQ(RowDigit(Row(2)), 2);
    EXPECT_EQ(RowDigit(Row(0)), 1);  // open, black
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(StoredWaveFolder(StoredRecords().at(0)), "");
    EXPECT_TRUE(std::filesystem::is_directory(second.parent_path()));  // the folder stays
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, LoadString(kDeleteWaveFileQuestionString));
    EXPECT_EQ(boxes.shown[0].caption, "Tunedex 2.0");
}

// A wave file that cannot be removed (here a folder has taken its name since the row was
// opened) is told and stays red; the record keeps its waveFolder.
TEST_F(CatalogViewTest, AWaveFileThatCannotBeRemovedIsToldAndStaysRed) {
    Add("Artist", "Title", {"a"}, "A\\T760801");
    const auto file = WriteWave("A\\T760801", 1);
    Open();
    DoubleClick(0);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    boxes.Answer(IDYES);
    Select(1);
    Press(kCatalogDeleteButton);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text.rfind("The wave file '" + file.string() + "' cannot be deleted: ",
                                        0),
              0u)
        << boxes.shown[1].text;
    EXPECT_EQ(boxes.shown[1].caption, "Error!");
    EXPECT_EQ(RowDigit(Row(1)), 6);
    EXPECT_EQ(RowDigit(Row(0)), 5);
    EXPECT_EQ(StoredWaveFolder(StoredRecords().at(0)), "A\\T760801");
}

TEST_F(CatalogViewTest, NoToTheWaveFileQuestionKeepsTheFile) {
    Add("Artist", "Title", {"a"}, "A\\T760801");
    const auto file = WriteWave("A\\T760801", 1);
    Open();
    DoubleClick(0);
    boxes.Answer(IDNO);
    Select(1);
    Press(kCatalogDeleteButton);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(RowDigit(Row(1)), 6);
}

struct RecordDeleteCase {
    const char* name;
    bool open;
};

class DeleteRecord : public CatalogViewFixture,
                     public ::testing::WithParamInterface<RecordDeleteCase> {};

TEST_P(DeleteRecord, TakesItsWaveFilesAndTrackRowsWithIt) {
    Add("Artist", "Title", {"a", "b", "c"}, "A\\T760801");
    Add("Other", "Disc", {"x"}, "O\\D760801");
    const std::filesystem::path files[] = {WriteWave("A\\T760801", 1), WriteWave("A\\T760801", 3)};
    const auto otherFile = WriteWave("O\\D760801", 1);
    Open();
    if (GetParam().open) DoubleClick(0);
    Select(0);
    boxes.Answer(IDYES);
    Press(kCatalogDeleteButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "OK to delete: 'Artist : Title'?");
    EXPECT_NE(boxes.shown[0].flags & MB_DEFBUTTON2, 0u);  // No is the default
    for (const auto& file : files) EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(otherFile));
    EXPECT_TRUE(std::filesystem::is_directory(files[0].parent_path()));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Shown(Row(0)), "Other\tDisc");
    const auto stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(StoredArtist(stored[0]), "Other");
    EXPECT_FALSE(Enabled(kCatalogDeleteButton));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteRecord,
                         ::testing::Values(RecordDeleteCase{"closed", false},
                                           RecordDeleteCase{"open", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogViewTest, NoToTheRecordQuestionDeletesNothing) {
    Add("Artist", "Title", {"a"}, "A\\T760801");
    const auto file = WriteWave("A\\T760801", 1);
    Open();
    Select(0);
    boxes.Answer(IDNO);
    Press(kCatalogDeleteButton);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(StoredRecords().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Each record the view writes is reported with its key once the catalog is closed again, so
// the main window can read it there at once.
struct ReportCase {
    const char* name;
    int row;  // selected after the record row is opened
    int button;
    int answer;  // to the question the button asks, if any
    std::vector<StoredRecordChange> reported;
};

class ReportedChange : public CatalogViewFixture,
                       public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportedChange, IsToldWithTheRecordsKeyAfterTheCatalogIsClosed) {
    Add("Other", "Disc");
    Add("Artist", "Title", {"a"}, "A\\T760801");
    WriteWave("A\\T760801", 1);
    const DiscKey artistKey = ReadDiscKey(StoredRecords().at(0).data());
    Open();
    DoubleClick(0);
    std::vector<StoredRecordChange> reported;
    recordChanged = [&](const DiscKey& key, StoredRecordChange change) {
        EXPECT_EQ(key, artistKey);
        CatalogStorage storage;  // free for the one told
        EXPECT_EQ(OpenCatalog(storage, baseName), 0);
        CloseCatalog(storage);
        reported.push_back(change);
    };
    recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
        PressEditorButton(editor, handler, 1);
    };
    Select(GetParam().row);
    boxes.Answer(GetParam().answer);
    Press(GetParam().button);
    EXPECT_EQ(reported, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ReportedChange,
    ::testing::Values(
        ReportCase{"EditRecord", 0, kCatalogEditButton, IDOK, {StoredRecordChange::Rewritten}},
        ReportCase{"EditTrackName", 1, kCatalogEditButton, IDOK, {StoredRecordChange::Rewritten}},
        ReportCase{"DeleteLastWaveFile", 1, kCatalogDeleteButton, IDYES,
                   {StoredRecordChange::Rewritten}},
        ReportCase{"DeleteRecord", 0, kCatalogDeleteButton, IDYES, {StoredRecordChange::Deleted}},
        ReportCase{"KeepRecord", 0, kCatalogDeleteButton, IDNO, {}},
        ReportCase{"Play", 1, kCatalogPlayButton, IDOK, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// A record whose waveFolder is not of the form recording gives it names no file: nothing is
// played and nothing deleted, whatever lies where the value points.
struct HostileCase {
    const char* name;
    std::string waveFolder;  // as stored; 10 bytes without a NUL for the too long one
};

class HostileWaveFolder : public CatalogViewFixture,
                          public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileWaveFolder, TouchesNoFile) {
    // An absolute folder short enough for the field, made for this test.
    const std::string absolute = "/tmp/v" + std::to_string(::getpid() % 1000);
    const std::string value =
        GetParam().waveFolder == "<absolute>" ? absolute : GetParam().waveFolder;
    std::vector<char> record(kRecordBufferSize, 0);
    WriteFormatVersion(record.data(), kRecordFormatVersion);
    const std::int32_t lengths[] = {1000, 0, 0};
    WriteDiscKey(record.data(), MakeDiscKey(777777, 1, lengths));
    WriteTextField(record.data(), kArtistOffset, kArtistSize, "Hostile");
    std::memcpy(record.data() + kWaveFolderOffset, value.data(),
                std::min(value.size(), kWaveFolderSize));
    const std::vector<std::string> names = {"bait"};
    record.resize(WriteTrackNames(record.data(), record.size(), names));
    AddRaw(record);

    // Wave files wherever the value could be taken to lead.
    std::vector<std::filesystem::path> bait;
    for (const std::filesystem::path& place :
         {SoundsFolder() / value, SoundsFolder() / value.substr(0, 1) / value.substr(2),
          std::filesystem::path(value)}) {
        // Only inside the test's folders: never write to /etc.
        const std::string normal = place.lexically_normal().string();
        if (normal.rfind(folder.string(), 0) != 0 && normal != absolute) continue;
        std::error_code error;
        std::filesystem::create_directories(place, error);
        if (error) continue;
        std::ofstream(place / "0.wav", std::ios::binary) << TinyWaveFile();
        if (std::filesystem::exists(place / "0.wav")) bait.push_back(place / "0.wav");
    }

    Open();
    EXPECT_EQ(RowDigit(Row(0)), 4);  // the record says it has recordings
    DoubleClick(0);
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(RowDigit(Row(1)), 2);  // but no track has a file
    DoubleClick(1);
    controls.Enable(kCatalogPlayButton, true);
    controls.Enable(kCatalogDeleteButton, true);
    Press(kCatalogPlayButton);
    Press(kCatalogDeleteButton);
    EXPECT_TRUE(sound.played.empty());
    boxes.Answer(IDYES);
    Select(0);
    Press(kCatalogDeleteButton);
    EXPECT_TRUE(StoredRecords().empty());
    for (const auto& file : bait) EXPECT_TRUE(std::filesystem::exists(file)) << file;
    if (GetParam().waveFolder == "<absolute>") std::filesystem::remove_all(absolute);
}

INSTANTIATE_TEST_SUITE_P(Values, HostileWaveFolder,
                         ::testing::Values(HostileCase{"parent_folders", "..\\..\\x"},
                                           HostileCase{"etc", "/etc"},
                                           HostileCase{"absolute", "<absolute>"},
                                           HostileCase{"slash_instead_of_backslash", "A/T760801"},
                                           HostileCase{"dot_dot_inside", "A\\..76080"},
                                           HostileCase{"too_long", "A\\T7608011"}),
                         [](const auto& test) { return std::string(test.param.name); });

struct EditCase {
    const char* name;
    int button;
};

class EditLongArtist : public CatalogViewFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditLongArtist, IsShortenedInTheListOnly) {
    const std::string artist(50, 'W');
    Add(artist, "Title");
    Open();
    // The artist column is 68 dialog units (102 pixels) less a gap of 4 pixels: 16 characters
    // of the scripted width.
    EXPECT_EQ(Shown(Row(0)), std::string(16, 'W') + "\tTitle");
    recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
        EXPECT_EQ(editor.Text(kRecordEditorArtist), std::string(50, 'W'));
        editor.SetText(kRecordEditorTitle, "Changed");
        PressEditorButton(editor, handler, GetParam().button);
    };
    Select(0);
    Press(kCatalogEditButton);
    EXPECT_EQ(recordEditorRuns, 1);
    const auto stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(StoredArtist(stored[0]), artist);
    const std::string title = GetParam().button == 1 ? "Changed" : "Title";
    EXPECT_EQ(Field(stored[0], kTitleOffset, kTitleSize), title);
    EXPECT_EQ(Shown(Row(0)), std::string(16, 'W') + "\t" + title);
    EXPECT_EQ(controls.Selection(kCatalogList), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EditLongArtist,
                         ::testing::Values(EditCase{"ok", 1}, EditCase{"cancel", 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogViewTest, EditingARecordDoesNotSortTheList) {
    Add("Alpha", "One");
    Add("Beta", "Two");
    Open();
    recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
        editor.SetText(kRecordEditorArtist, "Zulu");
        PressEditorButton(editor, handler, 1);
    };
    Select(0);
    Press(kCatalogEditButton);
    EXPECT_EQ(Shown(Row(0)), "Zulu\tOne");
    EXPECT_EQ(Shown(Row(1)), "Beta\tTwo");
    EXPECT_EQ(StoredArtist(StoredRecords().at(1)), "Zulu");  // the index has moved it
}

class EditTrackNameCase : public CatalogViewFixture,
                          public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTrackNameCase, RewritesTheRecordWithTheNameOrUnchanged) {
    Add("Artist", "Title", {"one", "two", "three"}, "A\\T760801");
    WriteWave("A\\T760801", 2);
    Open();
    const std::vector<char> before = StoredRecords().at(0);
    DoubleClick(0);
    trackNameEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
        EXPECT_EQ(editor.Text(kTrackNameEdit), "two");
        editor.SetText(kTrackNameEdit, "a second name");
        PressEditorButton(editor, handler, GetParam().button);
    };
    Select(2);
    Press(kCatalogEditButton);
    EXPECT_EQ(trackNameEditorRuns, 1);
    const std::vector<char> after = StoredRecords().at(0);
    const std::int32_t address = RowAddress(Row(0));
    if (GetParam().button == 2) {
        EXPECT_EQ(after, before);
        EXPECT_EQ(Row(2), TrackRowText(2, "two", address, 6));
    } else {
        EXPECT_EQ(ReadTrackNames(after.data(), after.size(), 3),
                  (std::vector<std::string>{"one", "a second name", "three"}));
        EXPECT_EQ(after.size(), 168u + 4 + 14 + 6);
        EXPECT_EQ(Row(2), TrackRowText(2, "a second name", address, 6));
    }
    EXPECT_EQ(controls.Selection(kCatalogList), 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EditTrackNameCase,
                         ::testing::Values(EditCase{"ok", 1}, EditCase{"cancel", 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// The library refuses the change: the user is told, and the list is left as it says.
TEST_F(CatalogViewTest, ARefusedDeleteSaysSoAndLeavesTheList) {
    Add("Artist", "Title", {"a"}, "A\\T760801");
    const auto file = WriteWave("A\\T760801", 1);
    Open();
    const std::vector<std::string> rows = Rows();
    Select(0);
    boxes.Answer(IDYES);
    boxes.onShow = [] { bt3::faults::FailStep(bt3::faults::Step::kWrite, 1, 1000000); };
    Press(kCatalogDeleteButton);
    bt3::faults::FailStep(bt3::faults::Step::kWrite, 0);
    boxes.onShow = nullptr;
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, LoadString(kCannotDeleteRecordString));
    EXPECT_EQ(boxes.shown[1].caption, "Error!");
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A deleted record's barcode, lending and cover go with it, so the disc saved again later starts
// without them; a refused delete keeps both, and the other discs keep theirs.
struct ExtrasDeleteCase {
    const char* name;
    bool refused;
};

class DeleteRecordExtras : public CatalogViewFixture,
                           public ::testing::WithParamInterface<ExtrasDeleteCase> {};

TEST_P(DeleteRecordExtras, GoOnlyWithARecordSurelyDeleted) {
    Add("Artist", "Title");
    Add("Other", "Disc");
    const std::vector<std::vector<char>> stored = StoredRecords();
    const DiscKey deleted = ReadDiscKey(stored[0].data());
    const DiscKey kept = ReadDiscKey(stored[1].data());
    DiscExtras extras;
    extras.barcode = "4006381333931";
    ASSERT_EQ(WriteDiscExtras(baseName, deleted, extras), "");
    ASSERT_EQ(WriteDiscExtras(baseName, kept, extras), "");
    Open();
    Select(0);
    boxes.Answer(IDYES);
    if (GetParam().refused)
        boxes.onShow = [] { bt3::faults::FailStep(bt3::faults::Step::kWrite, 1, 1000000); };
    Press(kCatalogDeleteButton);
    bt3::faults::FailStep(bt3::faults::Step::kWrite, 0);
    boxes.onShow = nullptr;
    EXPECT_EQ(StoredRecords().size(), GetParam().refused ? 2u : 1u);
    EXPECT_EQ(ReadDiscExtras(baseName, deleted).barcode,
              GetParam().refused ? extras.barcode : std::string());
    EXPECT_EQ(ReadDiscExtras(baseName, kept).barcode, extras.barcode);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteRecordExtras,
                         ::testing::Values(ExtrasDeleteCase{"deleted", false},
                                           ExtrasDeleteCase{"refused", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogViewTest, ARefusedRewriteShowsTheLibraryErrorAndTheNewRow) {
    Add("Artist", "Title");
    Open();
    recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
        editor.SetText(kRecordEditorArtist, "Renamed");
        PressEditorButton(editor, handler, 1);
        bt3::faults::FailStep(bt3::faults::Step::kWrite, 1, 1000000);
    };
    Select(0);
    Press(kCatalogEditButton);
    bt3::faults::FailStep(bt3::faults::Step::kWrite, 0);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].caption, "Error!");
    EXPECT_NE(boxes.shown[0].text.find("Error"), std::string::npos);
    EXPECT_EQ(Shown(Row(0)), "Renamed\tTitle");
}

TEST_F(CatalogViewTest, RecordRowsShowCategoryCodesDateTracksAndPlayingTime) {
    Add("Artist", "Title", {"x", "y"});
    Open();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Row(0), FixtureRecordRow("Artist", "Title", "2", RowAddress(Row(0)), 0));
    EXPECT_EQ(controls.columnWidths[kCatalogHeading].size(), 7u);
    EXPECT_EQ(controls.Value(kCatalogHeading), 0) << "sorted by artist";
}

struct SortCase {
    const char* name;
    CatalogColumn column;
    std::vector<std::string> artists;  // as shown after the click
};

class SortByColumn : public CatalogViewFixture, public ::testing::WithParamInterface<SortCase> {};

// Title through its index, tracks in memory; a click on Artist puts the first order back.
TEST_P(SortByColumn, AClickOnAHeadingSortsTheRecordsByIt) {
    Add("Beta", "Zulu", {"1"});
    Add("Alpha", "Mike", {"1", "2", "3"});
    Add("Gamma", "Alpha", {"1", "2"});
    Open();
    const int column = static_cast<int>(GetParam().column);
    controls.bars[kCatalogHeading] = {0, kCatalogColumnCount - 1, column};
    Send(kCatalogHeading, ControlNotice::Clicked);
    std::vector<std::string> artists;
    for (const std::string& row : Rows()) artists.emplace_back(RowField(row, 0));
    EXPECT_EQ(artists, GetParam().artists);
    EXPECT_EQ(controls.Value(kCatalogHeading), column);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortByColumn,
    ::testing::Values(SortCase{"artist", CatalogColumn::Artist, {"Alpha", "Beta", "Gamma"}},
                      SortCase{"title", CatalogColumn::Title, {"Gamma", "Alpha", "Beta"}},
                      SortCase{"tracks", CatalogColumn::Tracks, {"Beta", "Gamma", "Alpha"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogViewTest, TheSearchShowsArtistAndTitleAtOnceAndTrackNamesAfterTheWalk) {
    Add("Alpha", "One", {"Blue Moon"});
    Add("Beta", "Blue Train", {"x"});
    Add("Gamma", "Three", {"y"});
    Open();
    const auto artists = [this] {
        std::vector<std::string> shown;
        for (const std::string& row : Rows()) shown.emplace_back(RowField(row, 0));
        return shown;
    };
    controls.SetText(kCatalogSearchEdit, "BLUE");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    EXPECT_EQ(artists(), std::vector<std::string>{"Beta"});
    ASSERT_EQ(controls.timers.count(1), 1u) << "the walk over the track names is under way";
    Tick(1);
    EXPECT_EQ(artists(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(controls.timers.count(1), 0u) << "and over";
    controls.SetText(kCatalogSearchEdit, "");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    EXPECT_EQ(artists(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// The walk over the track names waits while an editor holds the catalog open, and goes on after.
TEST_F(CatalogViewTest, TheSearchWaitsWhileAnEditorIsOpen) {
    Add("Alpha", "One", {"Blue Moon"});
    Add("Blue", "Two", {"x"});
    Open();
    controls.SetText(kCatalogSearchEdit, "blue");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    ASSERT_EQ(Rows().size(), 1u);
    recordEditorUser = [this](ScriptedDialogControls& editor, DialogHandler& handler) {
        Tick(1);  // due while the editor holds the catalog open
        EXPECT_EQ(Rows().size(), 1u) << "the walk waited";
        PressEditorButton(editor, handler, 2);
    };
    Select(0);
    Press(kCatalogEditButton);
    EXPECT_EQ(recordEditorRuns, 1);
    EXPECT_TRUE(boxes.shown.empty()) << "no second opening of the catalog was tried";
    Tick(1);
    std::vector<std::string> artists;
    for (const std::string& row : Rows()) artists.emplace_back(RowField(row, 0));
    EXPECT_EQ(artists, (std::vector<std::string>{"Alpha", "Blue"}));
}

// What is changed or sorted while a search shows part of the catalog is there when it ends.
TEST_F(CatalogViewTest, ChangesAndSortsDuringASearchOutlastIt) {
    Add("Alpha", "One", {"a", "b", "c"});
    Add("Beta", "Two", {"a"});
    Add("Gamma", "Three", {"a", "b"});
    Open();
    controls.SetText(kCatalogSearchEdit, "alpha");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    ASSERT_EQ(Rows().size(), 1u);
    recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
        editor.SetText(kRecordEditorTitle, "Changed");
        PressEditorButton(editor, handler, 1);
    };
    Select(0);
    Press(kCatalogEditButton);
    controls.bars[kCatalogHeading] = {0, kCatalogColumnCount - 1,
                                      static_cast<int>(CatalogColumn::Tracks)};
    Send(kCatalogHeading, ControlNotice::Clicked);
    controls.SetText(kCatalogSearchEdit, "");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    std::vector<std::string> shown;
    for (const std::string& row : Rows()) shown.push_back(Shown(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"Beta\tTwo", "Gamma\tThree", "Alpha\tChanged"}));
}

// While a recorded track plays the view says which, and Stop ends it; so does the file's end.
TEST_F(CatalogViewTest, APlayingTrackIsShownWithAWayToStopIt) {
    Add("Artist", "Title", {"One", "Two"}, "A\\T760801");
    WriteWave("A\\T760801", 2);
    Open();
    EXPECT_FALSE(Enabled(kCatalogStopButton));
    DoubleClick(0);
    for (const bool byStop : {true, false}) {
        SCOPED_TRACE(byStop ? "stopped" : "played to its end");
        DoubleClick(2);
        EXPECT_EQ(controls.Text(kCatalogPlayingText), "Playing track 2");
        EXPECT_TRUE(Enabled(kCatalogStopButton));
        ASSERT_EQ(controls.timers.count(2), 1u);
        Tick(2);
        EXPECT_TRUE(Enabled(kCatalogStopButton)) << "still playing";
        const int stops = sound.stops;
        if (byStop) {
            Press(kCatalogStopButton);
            EXPECT_EQ(sound.stops, stops + 1);
        } else {
            sound.playing = false;
            Tick(2);
        }
        EXPECT_EQ(controls.Text(kCatalogPlayingText), "");
        EXPECT_FALSE(Enabled(kCatalogStopButton));
        EXPECT_EQ(controls.timers.count(2), 0u);
    }
}

TEST_F(CatalogViewTest, HelpAsksTheMainWindow) {
    int requests = 0;
    CatalogViewContext context{baseName, settings, sound, {}, {}, {}, [&] { ++requests; }, {}};
    DialogHandler handler = ViewCatalogProc(std::move(context));
    handler.opened(controls);
    handler.command(controls, kCatalogHelpButton, ControlNotice::Clicked);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(controls.ended.empty());
}

TEST_F(CatalogViewTest, TheChosenRecordsCoverIsShownBesideTheList) {
    Add("Abba", "Gold", {"a"});
    Add("Zappa", "Apostrophe", {"b", "c"});
    coverOf = [](const char* record) {
        return "cover of " + ReadTextField(record, kArtistOffset, kArtistSize);
    };
    Open();
    EXPECT_EQ(controls.images[kCatalogCover], "");
    Select(1);
    EXPECT_EQ(controls.images[kCatalogCover], "cover of Zappa");
    DoubleClick(1);  // its tracks fold out: rows of the same record
    Select(2);
    EXPECT_EQ(controls.images[kCatalogCover], "cover of Zappa");
    const int asked = coversAsked;
    Select(3);
    EXPECT_EQ(coversAsked, asked) << "the same record is not read again";
    Select(0);
    EXPECT_EQ(controls.images[kCatalogCover], "cover of Abba");
}

}  // namespace
}  // namespace tunedex::testing

namespace tunedex::testing {
namespace {

std::vector<std::string> ShownRows(const std::vector<std::string>& rows) {
    std::vector<std::string> shown;
    for (const std::string& row : rows) shown.push_back(Shown(row));
    return shown;
}

// An edit that changes what the list is sorted by leaves the row where it stands, showing
// the new text; the next sort puts it in its place.
struct SortKeyEditCase {
    const char* name;
    CatalogColumn sortedBy;
    int field;  // the editor's field changed in the first row
    std::vector<std::string> before;
    std::vector<std::string> afterSortAgain;
};

class SortKeyEdit : public CatalogViewFixture,
                    public ::testing::WithParamInterface<SortKeyEditCase> {};

TEST_P(SortKeyEdit, KeepsTheRowInPlaceUntilTheNextSort) {
    Add("Beta", "Mike", {"1", "2"});
    Add("Alpha", "Zulu", {"1"});
    Add("Gamma", "Alpha", {"1", "2", "3"});
    Open();
    const auto sortBy = [this](CatalogColumn column) {
        controls.bars[kCatalogHeading] = {0, kCatalogColumnCount - 1, static_cast<int>(column)};
        Send(kCatalogHeading, ControlNotice::Clicked);
    };
    sortBy(GetParam().sortedBy);
    ASSERT_EQ(ShownRows(Rows()), GetParam().before);
    recordEditorUser = [this](ScriptedDialogControls& editor, DialogHandler& handler) {
        // Rows drawn while the editor holds the catalog open show no box and wait for its end.
        Rows();
        EXPECT_TRUE(boxes.shown.empty());
        editor.SetText(GetParam().field, "Omega");
        PressEditorButton(editor, handler, 1);
    };
    const int redraws = controls.lists[kCatalogList].redraws;
    Select(0);
    Press(kCatalogEditButton);
    EXPECT_GT(controls.lists[kCatalogList].redraws, redraws) << "the changed row is drawn again";
    std::vector<std::string> edited = GetParam().before;
    const std::size_t tab = edited[0].find('\t');
    edited[0] = GetParam().field == kRecordEditorArtist ? "Omega" + edited[0].substr(tab)
                                                        : edited[0].substr(0, tab + 1) + "Omega";
    EXPECT_EQ(ShownRows(Rows()), edited);
    sortBy(GetParam().sortedBy);
    EXPECT_EQ(ShownRows(Rows()), GetParam().afterSortAgain);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortKeyEdit,
    ::testing::Values(
        SortKeyEditCase{"artist",
                        CatalogColumn::Artist,
                        kRecordEditorArtist,
                        {"Alpha\tZulu", "Beta\tMike", "Gamma\tAlpha"},
                        {"Beta\tMike", "Gamma\tAlpha", "Omega\tZulu"}},
        SortKeyEditCase{"title",
                        CatalogColumn::Title,
                        kRecordEditorTitle,
                        {"Gamma\tAlpha", "Beta\tMike", "Alpha\tZulu"},
                        {"Beta\tMike", "Gamma\tOmega", "Alpha\tZulu"}},
        // Sorted in memory by the tracks; the new artist keeps the order of equal keys.
        SortKeyEditCase{"tracks_then_artist",
                        CatalogColumn::Tracks,
                        kRecordEditorArtist,
                        {"Alpha\tZulu", "Beta\tMike", "Gamma\tAlpha"},
                        {"Omega\tZulu", "Beta\tMike", "Gamma\tAlpha"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A record deleted while a search shows part of the catalog is gone from the rows shown,
// from those the search walks and from those that come back when it ends.
TEST_F(CatalogViewTest, ARecordDeletedWhileSearchingIsGoneWhenTheSearchEnds) {
    Add("Alpha", "One", {"Blue Moon"});
    Add("Blue", "Two", {"x"});
    Add("Gamma", "Blue Train", {"y"});
    Add("Delta", "Four", {"z"});
    Open();
    controls.SetText(kCatalogSearchEdit, "blue");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    EXPECT_EQ(ShownRows(Rows()), (std::vector<std::string>{"Blue\tTwo", "Gamma\tBlue Train"}));
    Select(0);
    boxes.Answer(IDYES);
    Press(kCatalogDeleteButton);
    EXPECT_EQ(ShownRows(Rows()), std::vector<std::string>{"Gamma\tBlue Train"});
    Tick(1);  // the track names: Alpha's
    EXPECT_EQ(ShownRows(Rows()), (std::vector<std::string>{"Alpha\tOne", "Gamma\tBlue Train"}));
    controls.SetText(kCatalogSearchEdit, "");
    Send(kCatalogSearchEdit, ControlNotice::Changed);
    EXPECT_EQ(ShownRows(Rows()),
              (std::vector<std::string>{"Alpha\tOne", "Delta\tFour", "Gamma\tBlue Train"}));
    const auto stored = StoredRecords();
    ASSERT_EQ(stored.size(), 3u);
    for (const auto& record : stored) EXPECT_NE(StoredArtist(record), "Blue");
}

// The search looks at the whole artist and title, not only what their columns show.
TEST_F(CatalogViewTest, TheSearchFindsTextsBeyondTheColumnsWidth) {
    Add(std::string(40, 'W') + "Tail", "Title");
    Add("Other", std::string(40, 'x') + " End");
    Add("Third", "Disc");
    Open();
    for (const auto& [typed, artist] :
         {std::pair{"tail", std::string(16, 'W')}, std::pair{"end", std::string("Other")}}) {
        controls.SetText(kCatalogSearchEdit, typed);
        Send(kCatalogSearchEdit, ControlNotice::Changed);
        ASSERT_EQ(Rows().size(), 1u) << typed;
        EXPECT_EQ(RowField(Row(0), 0), artist);
    }
}

// Deleting an open record takes its track rows and its cover; the rows after it show their
// own records.
TEST_F(CatalogViewTest, ADeletedRecordsTrackRowsAndCoverGoWithIt) {
    Add("Abba", "Gold", {"a", "b"});
    Add("Beatles", "Help", {"c"});
    Add("Cream", "Wheels", {"d", "e", "f"});
    coverOf = [](const char* record) {
        return "cover of " + ReadTextField(record, kArtistOffset, kArtistSize);
    };
    Open();
    DoubleClick(0);
    DoubleClick(3);  // Beatles, below Abba's two tracks
    ASSERT_EQ(Rows().size(), 6u);
    Select(4);
    EXPECT_EQ(controls.images[kCatalogCover], "cover of Beatles");
    Select(3);
    boxes.Answer(IDYES);
    Press(kCatalogDeleteButton);
    const std::int32_t abba = RowAddress(Row(0));
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          FixtureRecordRow("Abba", "Gold", "2", abba, 1),
                          TrackRowText(1, "a", abba, 2),
                          TrackRowText(2, "b", abba, 2),
                          FixtureRecordRow("Cream", "Wheels", "3", RowAddress(Row(3)), 0),
                      }));
    EXPECT_EQ(controls.Selection(kCatalogList), -1);
    EXPECT_EQ(controls.images[kCatalogCover], "");
    Select(3);
    EXPECT_EQ(controls.images[kCatalogCover], "cover of Cream");
    DoubleClick(3);
    EXPECT_EQ(Row(4), TrackRowText(1, "d", RowAddress(Row(3)), 2));
}

}  // namespace
}  // namespace tunedex::testing
