#include "catalog/view/catalog_view_rows.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "catalog/view/fit_text.h"
#include "catalog/view/row_painting.h"

namespace tunedex {
namespace {

// A record row with only its artist and title filled.
RecordRowFields Shown(const std::string& artist, const std::string& title) {
    RecordRowFields shown;
    shown.artist = artist;
    shown.title = title;
    return shown;
}

struct RowCase {
    const char* name;
    std::string row;
    int digit;
    std::int32_t address;
    bool track;
};

class RowFields : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowFields, ReadBackFromTheEnd) {
    EXPECT_EQ(RowDigit(GetParam().row), GetParam().digit);
    EXPECT_EQ(RowAddress(GetParam().row), GetParam().address);
    EXPECT_EQ(IsTrackRow(GetParam().row), GetParam().track);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowFields,
    ::testing::Values(RowCase{"record", RecordRowText(Shown("Artist", "Title"), 4242, 0), 0, 4242, false},
                      RowCase{"open_recorded", RecordRowText(Shown("A", "T"), 7, 5), 5, 7, false},
                      RowCase{"track", TrackRowText(3, "Name", 99999, 2), 2, 99999, true},
                      RowCase{"recorded_track", TrackRowText(12, "", 1, 6), 6, 1, true},
                      RowCase{"tab_in_title", RecordRowText(Shown("A", "x\ty"), 55, 4), 4, 55, false},
                      RowCase{"empty", "", 0, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CatalogRows, TextsAreTabSeparatedWithAnEmptyFieldInTrackRows) {
    EXPECT_EQ(RecordRowText({"Artist", "Title", "Jazz", "AB", "04/01/1999", "12", "61:05"}, 4242, 1),
              "Artist\tTitle\tJazz\tAB\t04/01/1999\t12\t61:05\t4242\t1");
    EXPECT_EQ(RecordRowText(Shown("A\tB", "T"), 7, 0), "A B\tT\t\t\t\t\t\t7\t0");
    EXPECT_EQ(TrackRowText(3, "Name", 4242, 6), "3\tName\t\t4242\t6");
}

// The list keeps a row as one number: every part comes back, and no two rows share one.
TEST(CatalogRows, ARowsItemKeepsAddressTrackAndDigit) {
    const CatalogRow rows[] = {{1, 0, 0}, {1, 0, kRowOpen}, {1, 1, 2}, {1, 99, 6},
                               {2147483647, 0, 1}, {2147483647, 99, 6}, {65536, 12, 2}};
    std::set<RowItem> items;
    for (const CatalogRow& row : rows) {
        EXPECT_EQ(RowOf(ItemOf(row)), row) << row.address << " " << row.track << " " << row.digit;
        items.insert(ItemOf(row));
    }
    EXPECT_EQ(items.size(), std::size(rows));
}

TEST(FitTextToWidth, CutsFromTheEndUntilTheTextFits) {
    const auto measure = [](const std::string& text) { return static_cast<int>(text.size()) * 7; };
    struct Case {
        std::string text;
        int width;
        std::string fitted;
    };
    for (const Case& c :
         {Case{"abcdef", 42, "abcdef"}, Case{"abcdef", 41, "abcde"}, Case{"abcdef", 10, "a"},
          Case{"abcdef", 9, "abcdef"}, Case{"abcdef", 0, "abcdef"}, Case{"", 50, ""}}) {
        std::string text = c.text;
        FitTextToWidth(measure, text, c.width);
        EXPECT_EQ(text, c.fitted) << c.text << " in " << c.width;
    }
}

TEST(CatalogRows, FieldsAreCountedFromTheFront) {
    const std::string row =
        RecordRowText({"Artist", "Title", "Jazz", "AB", "04/01/1999", "12", "61:05"}, 4242, 1);
    const std::pair<int, std::string_view> cases[] = {
        {0, "Artist"}, {1, "Title"}, {2, "Jazz"}, {4, "04/01/1999"}, {6, "61:05"}, {7, "4242"},
        {8, "1"},      {9, ""}};
    for (const auto& [field, text] : cases) EXPECT_EQ(RowField(row, field), text) << field;
}

TEST(CatalogRowPainting, RecordRowsGetTheDiscTrackRowsTwoColumnsAndRecordingsAreRed) {
    const CatalogRowLayout layout{{150, 300, 3000, 3150}, 44, {3000, 3150}};
    const RowDrawing record = DrawCatalogRow(RecordRowText(Shown("A", "T"), 9, 4), layout);
    ASSERT_EQ(record.bitmaps.size(), 1u);
    EXPECT_EQ(record.bitmaps[0].name, "SMALL_CD");
    EXPECT_EQ(record.bitmaps[0].x, 1);
    EXPECT_EQ(record.bitmaps[0].y, 2);
    ASSERT_EQ(record.texts.size(), 1u);
    EXPECT_EQ(record.texts[0].x, 20);
    EXPECT_EQ(record.texts[0].text, "A\tT\t\t\t\t\t\t9\t4");
    EXPECT_EQ(record.texts[0].rgb, kRowRed);
    EXPECT_EQ(record.texts[0].tabStops, layout.tabStops);

    const RowDrawing track = DrawCatalogRow(TrackRowText(12, "Name", 9, 2), layout);
    EXPECT_TRUE(track.bitmaps.empty());
    ASSERT_EQ(track.texts.size(), 2u);
    EXPECT_EQ(track.texts[0].text, "12.");
    EXPECT_EQ(track.texts[0].x, 20);
    EXPECT_EQ(track.texts[1].text, "Name\t\t9\t2");
    EXPECT_EQ(track.texts[1].x, 44);
    EXPECT_EQ(track.texts[1].rgb, kRowBlack);
    EXPECT_EQ(track.texts[1].tabStops, layout.trackTabStops) << "its address lies out of view";
    EXPECT_EQ(DrawCatalogRow(TrackRowText(1, "x", 9, 6), layout).texts[1].rgb, kRowRed);
}

}  // namespace
}  // namespace tunedex
