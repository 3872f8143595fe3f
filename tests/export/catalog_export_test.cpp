// Export of the catalog: CSV read back by Python's csv module, the HTML page by a strict XML
// parser, and the records as the catalog holds them.

#include "catalog/export/catalog_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "catalog/export/export_command.h"
#include "platform/file_dialog.h"
#include "platform/windows_1252.h"
#include "tests/catalog_record/catalog_fixture.h"

namespace tunedex {
namespace {

// Texts as the catalog stores them: Windows-1252, with what CSV must quote.
const std::vector<ExportedRecord> kRecords = {
    {"Caf\xE9, Stra\xDF"
     "e",
     "Say \"\x80\" twice",
     "Pop",
     "20240131",
     "AB",
     2400000,
     {"one, two", "line\nbreak", ""}},
    {"Plain", "Title", "", "", "", 61000, {"x"}},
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
    EXPECT_EQ(records[0].category, "Pop") << "the first category, as saved";
}

TEST_F(ExportTest, TheCommandWritesTheChosenFileAndTellsHowManyRecords) {
    InsertDisc(DiscKey{300000, 1, {300000, 0, 0}});
    Type(kArtistField, "Only");
    RecordContext context = Context();
    ASSERT_EQ(SaveCurrentRecord(context), 0);
    const std::string file = (folder / "out.tracks.csv").string();
    const FileDialogHandler previous =
        SetFileDialogHandler([&file](const FileDialogRequest&) { return std::vector{file}; });
    ExportCatalogCommand(baseName);
    SetFileDialogHandler(previous);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Artist,Title,Track,Name\r\nOnly,,1,\r\n");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "1 records exported to \"" + file + "\".");
}

TEST(ExportFormatOfName, TheNameChoosesTheForm) {
    EXPECT_EQ(ExportFormatOfName("/tmp/discs.html"), ExportFormat::Html);
    EXPECT_EQ(ExportFormatOfName("discs.HTM"), ExportFormat::Html);
    EXPECT_EQ(ExportFormatOfName("discs.tracks.csv"), ExportFormat::CsvPerTrack);
    EXPECT_EQ(ExportFormatOfName("discs.csv"), ExportFormat::CsvPerRecord);
}

}  // namespace
}  // namespace tunedex
