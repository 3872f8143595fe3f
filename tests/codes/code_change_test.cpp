#include "catalog/codes/code_change.h"

#include <gtest/gtest.h>

#include "catalog/isam/file_set_check.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/categories/planted_catalog.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

struct ChangeCase {
    const char* codes;
    char find;
    char to;
    const char* changed;
};

const ChangeCase kCases[] = {
    {"AB", 'A', 'B', "B"},     // the record has the new letter already
    {"CA", 'A', 'B', "CB"},    // in its place
    {"CAD", 'A', '\0', "CD"},  // removed, the gap closed
    {"ABCDE", 'C', 'Z', "ABZDE"}, {"ABCDE", 'E', 'A', "ABCD"},
    {"A", 'A', '\0', ""},         {"CD", 'A', 'B', "CD"},  // without the letter
    {"", 'A', 'B', ""},
};

TEST(ChangeCode, ReplacesOrRemovesTheLetter) {
    for (const ChangeCase& c : kCases) {
        EXPECT_EQ(ChangeCode(c.codes, c.find, c.to), c.changed)
            << c.codes << " " << c.find << "->" << c.to;
    }
}

TEST(ChangeCodeInCatalog, RewritesOnlyTheRecordsWithTheLetter) {
    std::vector<PlantedDisc> discs;
    for (const ChangeCase& c : kCases) discs.push_back({"Rock", c.codes});
    PlantedCatalog catalog(discs);
    ScriptedMessageBoxes boxes;
    std::vector<std::pair<int64_t, int64_t>> advances;
    bool alive = false;
    RecordingMeter meter(advances, alive);

    // Each case its own change, one after the other, as the user would run them.
    int64_t changed = 0;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const ChangeCase& c = kCases[i];
        const std::vector<StoredRecord> previous = catalog.Records();
        const CatalogRewriteResult result =
            ChangeCodeInCatalog(catalog.Base(), c.find, c.to, &meter);
        ASSERT_EQ(result.outcome, CatalogRewriteResult::Outcome::Completed);
        const std::vector<StoredRecord> now = catalog.Records();
        EXPECT_EQ(now[i].codes, ChangeCode(previous[i].codes, c.find, c.to)) << i;
        // Records without the letter are not written: same serial, slot and bytes.
        int64_t holding = 0;
        for (size_t j = 0; j < now.size(); ++j) {
            const bool had = previous[j].codes.find(c.find) != std::string::npos;
            holding += had;
            EXPECT_EQ(now[j].serial, previous[j].serial);
            EXPECT_EQ(now[j].slot, previous[j].slot);
            if (!had) {
                EXPECT_EQ(now[j].bytes, previous[j].bytes) << i << " " << j;
            }
        }
        EXPECT_EQ(result.changed, holding) << i;
        changed += result.changed;
    }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(advances.size(), std::size(kCases) * std::size(kCases));
    EXPECT_TRUE(IsIntact(bt3::CheckFileSet(catalog.Base())));
}

TEST(ChangeCodeInCatalog, GivesEachRecordTheChangeOfItsOwnCodes) {
    std::vector<PlantedDisc> discs;
    for (const ChangeCase& c : kCases) discs.push_back({"Rock", c.codes});
    PlantedCatalog catalog(discs);
    ScriptedMessageBoxes boxes;
    ASSERT_EQ(ChangeCodeInCatalog(catalog.Base(), 'A', 'B', nullptr).changed, 6);
    const std::vector<StoredRecord> after = catalog.Records();
    // "ABCDE" holds B already, so its A goes and the gap closes.
    const char* expected[] = {"B", "CB", "CBD", "BCDE", "BCDE", "B", "CD", ""};
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].codes, expected[i]) << i;
    EXPECT_TRUE(IsIntact(bt3::CheckFileSet(catalog.Base())));
}

}  // namespace
}  // namespace tunedex::testing
