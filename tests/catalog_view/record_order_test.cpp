#include "catalog/view/record_order.h"

#include <gtest/gtest.h>

#include "catalog/view/catalog_view_rows.h"
#include "catalog/view/row_text_cache.h"

namespace tunedex {
namespace {

std::vector<RowItem> RecordRows(const std::vector<std::int32_t>& addresses) {
    std::vector<RowItem> rows;
    for (const std::int32_t address : addresses) rows.push_back(ItemOf({address, 0, 0}));
    return rows;
}

std::vector<std::int32_t> Addresses(const std::vector<RowItem>& rows) {
    std::vector<std::int32_t> addresses;
    for (const RowItem row : rows) addresses.push_back(RowOf(row).address);
    return addresses;
}

// Texts order without regard to the case of A-Z, equal keys keep the rows' order, and a row
// whose record gave no key goes last.
TEST(ColumnKeys, SortRowsStablyByTheirRecordsKeys) {
    ColumnKeys texts;
    texts.AddText(10, "rock");
    texts.AddText(20, "Jazz");
    texts.AddText(30, "jazz");
    texts.AddText(40, "");
    texts.AddText(50, "Blues");
    std::vector<RowItem> rows = RecordRows({50, 30, 10, 99, 20, 40});
    texts.Sort(rows);
    EXPECT_EQ(Addresses(rows), (std::vector<std::int32_t>{40, 50, 30, 20, 10, 99}));

    ColumnKeys numbers;
    for (const auto& [address, number] : {std::pair{7, 12u}, std::pair{8, 3u}, std::pair{9, 12u},
                                          std::pair{6, 100u}}) {
        numbers.AddNumber(address, number);
    }
    rows = RecordRows({9, 6, 7, 8});
    numbers.Sort(rows);
    EXPECT_EQ(Addresses(rows), (std::vector<std::int32_t>{8, 9, 7, 6}));
}

TEST(FilteredRows, KeepTheRowsFoundByEitherWayInTheirOrder) {
    const std::vector<RowItem> rows = RecordRows({5, 3, 9, 1, 7});
    EXPECT_EQ(Addresses(FilteredRows(rows, {1, 9}, {7})), (std::vector<std::int32_t>{9, 1, 7}));
    EXPECT_TRUE(FilteredRows(rows, {}, {}).empty());
    EXPECT_TRUE(TextContains("The Blue Train", "blue"));
    EXPECT_FALSE(TextContains("Blu", "blue"));
    EXPECT_EQ(SearchKey("BluE 7"), "blue 7");
}

// The cache keeps the records used last: a record looked at again stays, the one used
// longest ago gives way, a changed one is replaced in place.
TEST(RowTextCache, KeepsTheRecordsUsedLast) {
    RowTextCache cache(2);
    const auto texts = [](const std::string& artist) {
        RecordTexts made;
        made.shown.artist = artist;
        return made;
    };
    cache.Put(1, texts("one"));
    cache.Put(2, texts("two"));
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the last used
    cache.Put(3, texts("three"));
    EXPECT_EQ(cache.Find(2), nullptr);
    ASSERT_NE(cache.Find(1), nullptr);
    EXPECT_EQ(cache.Find(1)->shown.artist, "one");
    cache.Put(3, texts("changed"));
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(3)->shown.artist, "changed");
    cache.Forget(3);
    EXPECT_EQ(cache.Find(3), nullptr);
    EXPECT_EQ(cache.Size(), 1u);
    cache.Clear();
    EXPECT_EQ(cache.Find(1), nullptr);
}

}  // namespace
}  // namespace tunedex
