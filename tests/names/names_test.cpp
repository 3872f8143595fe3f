// Names in any script: stored as Windows-1252 whenever the code page holds them, as UTF-8
// otherwise, in the same fixed fields, through the widget edge, a save and a look-up, the
// artist order and the export.

#include <gtest/gtest.h>

#include <QString>

#include "catalog/export/catalog_export.h"
#include "catalog/record/catalog_record.h"
#include "platform/ansi_text.h"
#include "platform/utf8_text.h"
#include "tests/catalog_record/catalog_fixture.h"

namespace tunedex {
namespace {

struct Name {
    const char* script;
    std::string utf8;
    std::string stored;  // what the record holds
};

const std::vector<Name> kNames = {
    {"ASCII", "Plain Name", "Plain Name"},
    {"Windows-1252",
     "Caf\xC3\xA9 Stra\xC3\x9F"
     "e \xE2\x82\xAC",
     "Caf\xE9 Stra\xDF"
     "e \x80"},
    {"Cyrillic", "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE", "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE"},
    {"Greek", "\xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1",
     "\xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1"},
    {"Japanese", "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},
    {"mixed: all of it UTF-8", "Caf\xC3\xA9 \xCE\xA9", "Caf\xC3\xA9 \xCE\xA9"},
    // Windows-1252 bytes that would read as UTF-8 ("\xC3\xA9") keep their meaning as UTF-8.
    {"Windows-1252 that looks like UTF-8", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
};

TEST(StoredText, Windows1252WhereItCanUtf8Otherwise) {
    for (const Name& n : kNames) {
        EXPECT_EQ(StoredTextFromUtf8(n.utf8), n.stored) << n.script;
        EXPECT_EQ(Utf8FromStoredText(n.stored), n.utf8) << n.script;
        EXPECT_EQ(ToAnsi(QString::fromStdString(n.utf8)), n.stored) << n.script;
        EXPECT_EQ(FromAnsi(n.stored).toStdString(), n.utf8) << n.script;
    }
}

TEST(StoredText, CutsOnlyBetweenCharacters) {
    struct Case {
        const char* name;
        std::string text;
        size_t bytes;
        std::string kept;
    } cases[] = {
        {"Windows-1252 by bytes", std::string(60, '\xE9'), 50, std::string(50, '\xE9')},
        {"two-byte letters",
         [] {
             std::string s;
             for (int i = 0; i < 30; ++i) s += "\xD0\x96";
             return s;
         }(),
         51,
         [] {
             std::string s;
             for (int i = 0; i < 25; ++i) s += "\xD0\x96";
             return s;
         }()},
        {"three-byte letters", "\xE6\x9D\xB1\xE4\xBA\xAC", 5, "\xE6\x9D\xB1"},
        {"short enough", "\xCE\xA9", 50, "\xCE\xA9"},
    };
    for (const Case& c : cases) {
        const std::string kept = CutStoredText(c.text, c.bytes);
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_TRUE(kept.size() <= c.bytes) << c.name;
        EXPECT_TRUE(IsValidUtf8(kept) || !IsStoredAsUtf8(c.text)) << c.name;
    }
    char record[kTrackNamesOffset] = {};
    std::string longName;
    for (int i = 0; i < 20; ++i) longName += "\xE6\x9D\xB1";  // 60 bytes
    WriteTextField(record, kArtistOffset, kArtistSize, longName);
    EXPECT_EQ(ReadTextField(record, kArtistOffset, kArtistSize), longName.substr(0, 48))
        << "the field counts bytes: 16 characters of three bytes";
}

std::string Times(int count, const std::string& piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// What an edit of a 50-byte field keeps when a text comes in ending at `cursor`.
TEST(StoredText, EditsAreHeldToTheFieldsBytes) {
    const std::string a = "a", e = "\xC3\xA9", euro = "\xE2\x82\xAC";
    const std::string zhe = "\xD0\x96", east = "\xE6\x9D\xB1";
    struct Case {
        const char* name;
        std::string text;
        std::size_t cursor;
        std::optional<FittedText> kept;
    } cases[] = {
        {"ASCII that fits", "abc", 3, FittedText{"abc", 3}},
        {"ASCII typed past the limit", Times(50, a) + "b", 51, FittedText{Times(50, a), 50}},
        {"e acute is one byte in Windows-1252", Times(49, a) + e, 51,
         FittedText{Times(49, a) + e, 51}},
        {"fifty euro signs fit", Times(50, euro), 150, FittedText{Times(50, euro), 150}},
        {"the fifty-first euro sign does not", Times(51, euro), 153,
         FittedText{Times(50, euro), 150}},
        {"Cyrillic: two bytes a letter", Times(26, zhe), 52, FittedText{Times(25, zhe), 50}},
        {"Japanese: three bytes a character", Times(17, east), 51, FittedText{Times(16, east), 48}},
        {"Japanese with room left for ASCII", Times(16, east) + "ab", 50,
         FittedText{Times(16, east) + "ab", 50}},
        {"a paste that crosses the limit inside a letter", Times(45, a) + Times(4, zhe), 53,
         FittedText{Times(45, a) + Times(2, zhe), 49}},
        {"a paste between texts keeps what follows", "ab" + Times(30, zhe) + "cd", 62,
         FittedText{"ab" + Times(23, zhe) + "cd", 48}},
        {"one letter turns a Windows-1252 text into longer UTF-8", Times(40, e) + zhe, 82,
         FittedText{Times(40, e), 80}},
        {"too long after the cursor alone", Times(26, zhe), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FittedText> kept = FitToStoredLength(c.text, c.cursor, 50);
        ASSERT_EQ(kept.has_value(), c.kept.has_value()) << c.name;
        if (!kept) continue;
        EXPECT_EQ(kept->utf8, c.kept->utf8) << c.name;
        EXPECT_EQ(kept->cursor, c.kept->cursor) << c.name;
        EXPECT_LE(StoredTextFromUtf8(kept->utf8).size(), 50u) << c.name;
    }
}

class NamesInTheCatalog : public testing::CatalogFixture {};

TEST_F(NamesInTheCatalog, SaveLookUpArtistOrderAndExportKeepEveryScript) {
    for (size_t n = 0; n < kNames.size(); ++n) {
        InsertDisc(DiscKey{static_cast<std::int32_t>(100000 + n), 1, {90000, 0, 0}});
        Type(kArtistField, kNames[n].stored);
        Type(kTitleField, kNames[(n + 1) % kNames.size()].stored);
        TypeTrackName(1, kNames[(n + 2) % kNames.size()].stored);
        RecordContext context = Context();
        ASSERT_EQ(SaveCurrentRecord(context), 0) << kNames[n].script;
    }
    for (size_t n = 0; n < kNames.size(); ++n) {
        fields.Blank();
        InsertDisc(DiscKey{static_cast<std::int32_t>(100000 + n), 1, {90000, 0, 0}});
        EXPECT_EQ(FromAnsi(fields.FieldText(kArtistField)).toStdString(), kNames[n].utf8)
            << kNames[n].script;
        EXPECT_EQ(disc.trackNames[0], kNames[(n + 2) % kNames.size()].stored) << kNames[n].script;
    }
    std::vector<ExportedRecord> records;
    ASSERT_TRUE(ReadRecordsForExport(baseName, records));
    ASSERT_EQ(records.size(), kNames.size());
    // Artist order is the stored bytes' order; every name comes out once, whole.
    for (size_t r = 1; r < records.size(); ++r)
        EXPECT_LE(records[r - 1].artist, records[r].artist) << r;
    const std::string csv = ExportText(records, ExportFormat::CsvPerRecord);
    EXPECT_TRUE(IsValidUtf8(csv));
    for (const Name& n : kNames) EXPECT_NE(csv.find(n.utf8), std::string::npos) << n.script;
}

}  // namespace
}  // namespace tunedex
