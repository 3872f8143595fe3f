// Export of the catalog: CSV read back by Python's csv module, the HTML page by a strict XML
// parser, the records as the catalog holds them, the ones the print selection takes, and the
// form the file dialog's type chooses.

#include "catalog/export/catalog_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalog/export/export_command.h"
#include "catalog/export/export_dialog.h"
#include "catalog/extra/extra_store.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/file_dialog.h"
#include "platform/windows_1252.h"
#include "tests/catalog_record/catalog_fixture.h"
#include "tests/dialogs/scripted_dialog_controls.h"

namespace tunedex {
namespace {

using testing::ScriptedDialogControls;

// Texts as the catalog stores them: Windows-1252, with what CSV must quote.
const std::vector<ExportedRecord> kRecords = {
    {"Caf\xE9, Stra\xDF"
     "e",
     "Say \"\x80\" twice",
     "Pop",
     "20240131",
     "AB",
     2400000,
     {},
     {"one, two", "line\nbreak", ""}},
    {"Plain", "Title", "", "", "", 61000, {}, {"x"}},
};

std::string Hex(const std::string& text) {
    std::string hex;
    char byte[3];
    for (const unsigned char c : text) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        hex += byte;
    }
    return hex.empty() ? "-" : hex;
}

// Python's csv module reads `file`; each row comes back as its fields' UTF-8 bytes in hex.
std::vector<std::string> RowsReadByPython(const std::filesystem::path& file) {
    const std::filesystem::path out = file.string() + ".rows";
    const std::string command =
        "python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f, "
        "open(sys.argv[2], 'w') as o:\n"
        "  for row in csv.reader(f, strict=True):\n"
        "    o.write(' '.join(x.encode().hex() or '-' for x in row) + chr(10))\" '" +
        file.string() + "' '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> rows;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

std::string ExpectedRow(const std::vector<std::string>& windows1252Fields) {
    std::string row;
    for (const std::string& field : windows1252Fields)
        row += (row.empty() ? "" : " ") + Hex(Utf8FromWindows1252(field));
    return row;
}

class ExportTest : public testing::CatalogFixture {
protected:
    std::filesystem::path Write(const std::string& name, ExportFormat format) {
        const auto file = folder / name;
        std::ofstream(file, std::ios::binary) << ExportText(kRecords, format);
        return file;
    }
};

TEST_F(ExportTest, CsvRowsComeBackFieldForFieldInUtf8) {
    struct Case {
        ExportFormat format;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {ExportFormat::CsvPerRecord,
         {{"Artist", "Title", "Category", "Purchased", "Codes", "Length", "Tracks"},
          {kRecords[0].artist, kRecords[0].title, "Pop", "2024-01-31", "AB", "40:00", "3"},
          {"Plain", "Title", "", "", "", "1:01", "1"}}},
        {ExportFormat::CsvPerTrack,
         {{"Artist", "Title", "Track", "Name"},
          {kRecords[0].artist, kRecords[0].title, "1", "one, two"},
          {kRecords[0].artist, kRecords[0].title, "2", "line\nbreak"},
          {kRecords[0].artist, kRecords[0].title, "3", ""},
          {"Plain", "Title", "1", "x"}}},
    };
    for (const Case& c : cases) {
        const auto rows = RowsReadByPython(Write("export.csv", c.format));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r], ExpectedRow(c.rows[r])) << r;
    }
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"plain", "plain"},
                 {"a,b", "\"a,b\""},
                 {"say \"x\"", "\"say \"\"x\"\"\""},
                 {"two\nlines", "\"two\nlines\""},
                 {"cr\r", "\"cr\r\""},
                 {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.in), c.out) << c.in;
}

TEST_F(ExportTest, TheHtmlPageIsWellFormedAndHoldsEveryRecordAndTrack) {
    const auto page = Write("export.html", ExportFormat::Html);
    const std::string command =
        "python3 -c \"import sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "rows = root.findall('.//tbody/tr')\n"
        "assert len(rows) == 2, len(rows)\n"
        "cells = [c.text for c in rows[0].findall('td')]\n"
        "assert cells[0] == 'Caf\\u00e9, Stra\\u00dfe', cells\n"
        "assert cells[1] == 'Say \\\"\\u20ac\\\" twice', cells\n"
        "assert [li.text for li in rows[0].findall('.//li')] == ['one, two', 'line\\nbreak', "
        "None]\n"
        "assert root.find('.//script') is not None\n"
        "assert root.find('.//link') is None and root.find('.//img') is None\" '" +
        page.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(ExportTest, RecordsAreReadInArtistOrderWithTheirTracks) {
    for (const auto& [key, artist] : {std::pair{DiscKey{300000, 2, {100000, 200000, 0}}, "Zed"},
                                      std::pair{DiscKey{400000, 1, {400000, 0, 0}}, "Abba \xC4"}}) {
        InsertDisc(key);
        Type(kArtistField, artist);
        fields.ShowCategory("Pop");
        Type(kCategoryList, "");  // the user picks it
        TypeTrackName(1, std::string("first of ") + artist);
        RecordContext context = Context();
        ASSERT_EQ(SaveCurrentRecord(context), 0);
    }
    std::vector<ExportedRecord> records;
    ASSERT_TRUE(ReadRecordsForExport(baseName, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].artist, "Abba \xC4");
    EXPECT_EQ(records[0].trackNames, (std::vector<std::string>{"first of Abba \xC4"}));
    EXPECT_EQ(records[1].artist, "Zed");
    EXPECT_EQ(records[1].trackNames.size(), 2u);
    EXPECT_EQ(records[1].discLengthMs, 300000);
    EXPECT_EQ(records[0].category, "Pop") << "the category, as saved";
}

TEST_F(ExportTest, AWalkStoppedByDamageIsToldAsDamageWithTheRepairHint) {
    for (const int32_t length : {300000, 400000}) {
        InsertDisc(DiscKey{length, 1, {length, 0, 0}});
        Type(kArtistField, "Artist " + std::to_string(length));
        RecordContext context = Context();
        ASSERT_EQ(SaveCurrentRecord(context), 0);
    }
    {
        // The first record's slot size word no longer matches its slot, and no journal holds
        // the bytes that would put it right.
        std::filesystem::remove(baseName + ".jn");
        std::fstream store(baseName + ".st", std::ios::binary | std::ios::in | std::ios::out);
        store.seekp(1030);
        store.write("\x00\x10", 2);
    }
    std::vector<ExportedRecord> records;
    EXPECT_FALSE(ReadRecordsForExport(baseName, records));
    EXPECT_EQ(CatalogDamageText(baseName),
              "The catalog '" + baseName +
                  "' is damaged: a record or a part of its indexes cannot be read, so what is "
                  "shown is incomplete. Run the Tunedex repair utility:\ntunfix " +
                  baseName);
}

TEST_F(ExportTest, TheSideDatabasesExtrasComeAfterTheRecordsColumns) {
    const DiscKey lent{300000, 1, {300000, 0, 0}};
    for (const auto& [key, artist] : {std::pair{lent, "Lent"},
                                      std::pair{DiscKey{400000, 1, {400000, 0, 0}}, "Kept"}}) {
        InsertDisc(key);
        Type(kArtistField, artist);
        RecordContext context = Context();
        ASSERT_EQ(SaveCurrentRecord(context), 0);
    }
    DiscExtras extras;
    extras.barcode = "4006381333931";
    extras.discNumber = 2;
    extras.discCount = 3;
    extras.lentTo = "Zo\xC3\xAB, next door";  // UTF-8, with what CSV must quote
    extras.coverImage = "not exported";
    ASSERT_EQ(WriteDiscExtras(baseName, lent, extras), "");

    std::vector<ExportedRecord> records;
    ASSERT_TRUE(ReadRecordsForExport(baseName, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].extras.has_value()) << "Kept has no side row";
    ASSERT_TRUE(records[1].extras.has_value());
    EXPECT_EQ(*records[1].extras, extras);

    const auto file = folder / "extras.csv";
    std::ofstream(file, std::ios::binary) << ExportText(records, ExportFormat::CsvPerRecord);
    const std::vector<std::string> rows = RowsReadByPython(file);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], ExpectedRow({"Artist", "Title", "Category", "Purchased", "Codes", "Length",
                                    "Tracks", "Barcode", "Label", "Catalog number", "Disc",
                                    "MusicBrainz release", "ISRCs", "Lent to", "Lent since",
                                    "Notes"}));
    const std::string& stored = records[1].purchaseDate;
    const std::string date =
        stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2);
    EXPECT_EQ(rows[2], ExpectedRow({"Lent", "", records[1].category, date, "", "5:00", "1",
                                    "4006381333931", "", "", "2/3", "", "", "Zo\xEB, next door",
                                    "", ""}));
    EXPECT_EQ(rows[1], ExpectedRow({"Kept", "", records[0].category, date, "", "6:40", "1", "", "",
                                    "", "", "", "", "", "", ""}));

    const auto page = folder / "extras.html";
    std::ofstream(page, std::ios::binary) << ExportText(records, ExportFormat::Html);
    const std::string command =
        "python3 -c \"import sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "heads = [th.text for th in root.findall('.//thead/tr/th')]\n"
        "assert heads[7:] == ['Barcode', 'Label', 'Catalog number', 'Disc', 'MusicBrainz "
        "release', 'ISRCs', 'Lent to', 'Lent since', 'Notes'], heads\n"
        "rows = root.findall('.//tbody/tr')\n"
        "assert [len(r.findall('td')) for r in rows] == [16, 16]\n"
        "assert rows[1].findall('td')[13].text == 'Zo\\u00eb, next door'\" '" +
        page.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(ExportTest, TheCommandWritesTheChosenFileAndTellsHowManyRecords) {
    InsertDisc(DiscKey{300000, 1, {300000, 0, 0}});
    Type(kArtistField, "Only");
    RecordContext context = Context();
    ASSERT_EQ(SaveCurrentRecord(context), 0);
    const std::string file = (folder / "out.csv").string();
    const FileDialogHandler previous = SetFileDialogHandler([&file](const FileDialogRequest&) {
        return FileDialogChoice{{file}, 1};
    });
    const PrintSelection selection;
    ExportCatalogCommand({baseName,
                          selection,
                          [](DialogHandler handler) {
                              ScriptedDialogControls controls;
                              handler.opened(controls);
                              handler.command(controls, 1, ControlNotice::Clicked);
                              return controls.ended.back();
                          },
                          {}});
    SetFileDialogHandler(previous);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Artist,Title,Track,Name\r\nOnly,,1,\r\n");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "1 record exported to \"" + file + "\".");
}

// Four saved records, for the selection's filters to choose among.
class SelectionExportTest : public ExportTest {
protected:
    SelectionExportTest() {
        struct Saved {
            const char* artist;
            const char* title;
            const char* codes;
        } saved[] = {{"Doors", "Strange Days", ""},
                     {"Cream", "Gold Live", "C"},
                     {"Beatles", "Help", "BC"},
                     {"Abba", "Gold", "A"}};
        std::int32_t length = 100000;
        for (const Saved& r : saved) {
            length += 1000;
            InsertDisc(DiscKey{length, 1, {length, 0, 0}});
            Type(kArtistField, r.artist);
            Type(kTitleField, r.title);
            disc.codes = r.codes;
            RecordContext context = Context();
            EXPECT_EQ(SaveCurrentRecord(context), 0) << r.artist;
        }
    }

    // The command with the export dialog worked by `work` and the file dialog answering
    // `choice`; the file's text.
    std::string RunCommand(const std::function<void(DialogHandler&, ScriptedDialogControls&)>& work,
                           FileDialogChoice choice) {
        const FileDialogHandler previous =
            SetFileDialogHandler([&](const FileDialogRequest& request) {
                requests.push_back(request);
                return choice;
            });
        ExportCatalogCommand({baseName,
                              selection,
                              [&work](DialogHandler handler) {
                                  ScriptedDialogControls controls;
                                  handler.opened(controls);
                                  work(handler, controls);
                                  return controls.ended.empty() ? 0 : controls.ended.back();
                              },
                              {}});
        SetFileDialogHandler(previous);
        if (choice.paths.empty()) return {};
        std::ifstream in(choice.paths.front(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void Click(DialogHandler& handler, ScriptedDialogControls& controls, int id) {
        controls.SetChecked(id, true);
        EXPECT_TRUE(handler.command(controls, id, ControlNotice::Clicked)) << id;
    }

    PrintSelection selection;
    std::vector<FileDialogRequest> requests;
};

std::vector<std::string> Artists(const std::vector<ExportedRecord>& records) {
    std::vector<std::string> artists;
    for (const ExportedRecord& r : records) artists.push_back(r.artist);
    return artists;
}

TEST_F(SelectionExportTest, TheSelectionsFiltersChooseTheRecords) {
    const auto on = [](std::string filter) { return std::pair<int16_t, std::string>{1, filter}; };
    const auto off = [](std::string filter) { return std::pair<int16_t, std::string>{0, filter}; };
    struct Case {
        std::pair<int16_t, std::string> artist;
        std::pair<int16_t, std::string> title;
        std::string codes;
        std::vector<std::string> artists;
    } cases[] = {
        {off(""), off(""), "", {"Abba", "Beatles", "Cream", "Doors"}},
        {on("a-c"), off(""), "", {"Abba", "Beatles", "Cream"}},
        {off("a-c"), off(""), "", {"Abba", "Beatles", "Cream", "Doors"}},
        {off(""), on("gold"), "", {"Abba", "Cream"}},
        {off(""), off(""), "A or B and C", {"Abba", "Beatles"}},
        {off(""), off(""), "C", {"Beatles", "Cream"}},
        {on("b-d"), on("h"), "B", {"Beatles"}},
        {on("Smith,Jones"), off(""), "", {}},
    };
    for (const Case& c : cases) {
        const PrintSelection taken{kPrintByArtist, c.artist.first, c.artist.second,
                                   c.title.first,  c.title.second, c.codes};
        std::vector<ExportedRecord> records;
        ASSERT_TRUE(ReadRecordsForExport(baseName, records, &taken));
        EXPECT_EQ(Artists(records), c.artists)
            << c.artist.second << " / " << c.title.second << " / " << c.codes;
    }
    std::vector<ExportedRecord> all;
    ASSERT_TRUE(ReadRecordsForExport(baseName, all));
    EXPECT_EQ(Artists(all), (std::vector<std::string>{"Abba", "Beatles", "Cream", "Doors"}));
}

// The file's type decides its form, whatever the name ends in.
TEST_F(SelectionExportTest, TheChosenFileTypeDecidesTheForm) {
    const std::string file = (folder / "out.csv").string();
    const auto ok = [](DialogHandler& handler, ScriptedDialogControls& controls) {
        Click(handler, controls, 1);
    };
    struct Case {
        int filter;
        std::string firstLine;
    } cases[] = {{0, "Artist,Title,Category,Purchased,Codes,Length,Tracks\r"},
                 {1, "Artist,Title,Track,Name\r"},
                 {2, "<!DOCTYPE html>"}};
    for (const Case& c : cases) {
        std::istringstream text(RunCommand(ok, {{file}, c.filter}));
        std::string line;
        std::getline(text, line);
        EXPECT_EQ(line, c.firstLine) << c.filter;
    }
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::string> types;
    for (const FileFilter& filter : requests[0].filters) types.push_back(filter.name);
    EXPECT_EQ(types, (std::vector<std::string>{"CSV, one row per record", "CSV, one row per track",
                                               "HTML page"}));
}

TEST_F(SelectionExportTest, TheCommandExportsTheRecordsTheDialogChose) {
    selection.artistFilterOn = 1;
    selection.artistFilter = "b-c";
    const std::string file = (folder / "tracks.csv").string();
    struct Case {
        int button;  // the radio clicked before OK; Cancel ends the dialog instead
        bool fileAsked;
        std::string text;
        std::string told;
    } cases[] = {
        {kExportSelectionRadio, true,
         "Artist,Title,Track,Name\r\nBeatles,Help,1,\r\nCream,Gold Live,1,\r\n",
         "2 records exported to \"" + file + "\"."},
        {kExportAllRadio, true,
         "Artist,Title,Track,Name\r\nAbba,Gold,1,\r\nBeatles,Help,1,\r\nCream,Gold Live,1,"
         "\r\nDoors,Strange Days,1,\r\n",
         "4 records exported to \"" + file + "\"."},
        {2, false, "", ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        requests.clear();
        boxes.shown.clear();
        const std::string text = RunCommand(
            [&c](DialogHandler& handler, ScriptedDialogControls& controls) {
                Click(handler, controls, c.button);
                if (c.button != 2) Click(handler, controls, 1);
            },
            {{file}, 1});
        EXPECT_EQ(requests.size(), c.fileAsked ? 1u : 0u) << c.button;
        EXPECT_EQ(std::filesystem::exists(file), c.fileAsked) << c.button;
        EXPECT_EQ(text, c.text) << c.button;
        if (c.fileAsked) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, c.told);
        }
    }
}

TEST(ExportDialog, ShowsTheSelectionsFiltersAndCanChangeThem) {
    PrintSelection selection;
    ExportedRecords chosen = ExportedRecords::All;
    int edits = 0;
    DialogHandler handler = ExportDialogProc(selection, chosen, [&] {
        ++edits;
        selection.codeExpression = "A or B";
    });
    ScriptedDialogControls controls;
    handler.opened(controls);
    EXPECT_TRUE(controls.Checked(kExportAllRadio));
    EXPECT_FALSE(controls.Checked(kExportSelectionRadio));
    EXPECT_EQ(controls.Text(kExportSelectionText),
              "The print selection has no filters: it takes every record.");

    EXPECT_TRUE(handler.command(controls, kExportSelectionButton, ControlNotice::Clicked));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(controls.Text(kExportSelectionText), "Selection: Codes (A or B)");
    EXPECT_TRUE(controls.Checked(kExportSelectionRadio));
    EXPECT_FALSE(controls.Checked(kExportAllRadio));

    EXPECT_TRUE(handler.command(controls, 2, ControlNotice::Clicked));
    EXPECT_EQ(chosen, ExportedRecords::All) << "Cancel keeps the choice";
    EXPECT_TRUE(handler.command(controls, 1, ControlNotice::Clicked));
    EXPECT_EQ(chosen, ExportedRecords::PrintSelection);
    EXPECT_EQ(controls.ended, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace tunedex
