#include "catalog/categories/category_slots.h"

#include <gtest/gtest.h>

#include <vector>

namespace tunedex::testing {
namespace {

CategorySlots Slots(std::initializer_list<const char*> names) {
    CategorySlots categories;
    size_t i = 0;
    for (const char* name : names) categories[i++] = name;
    return categories;
}

std::vector<std::string> Used(const CategorySlots& categories) {
    return {categories.begin(),
            categories.begin() + static_cast<long>(UsedCategoryCount(categories))};
}

TEST(CategorySlots, RemovingOneMovesTheLaterSlotsUpWithoutAGap) {
    struct Case {
        const char* removed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"C", {"A", "B", "D", "E"}},  // the third of five
        {"A", {"B", "C", "D", "E"}},      {"E", {"A", "B", "C", "D"}},
        {"c", {"A", "B", "C", "D", "E"}},  // names compare with their letter case
        {"", {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        CategorySlots categories = Slots({"A", "B", "C", "D", "E"});
        RemoveCategorySlot(categories, c.removed);
        EXPECT_EQ(Used(categories), c.left) << c.removed;
        EXPECT_TRUE(categories[5].empty());
    }
}

TEST(CategorySlots, AFullListEmptiesItsLastSlotWhenOneGoes) {
    CategorySlots categories;
    for (size_t i = 0; i < categories.size(); ++i) categories[i] = "C" + std::to_string(i);
    EXPECT_FALSE(AddCategorySlot(categories, "New"));
    RemoveCategorySlot(categories, "C0");
    EXPECT_EQ(UsedCategoryCount(categories), 49u);
    EXPECT_EQ(categories[0], "C1");
    EXPECT_TRUE(categories[49].empty());
    EXPECT_TRUE(AddCategorySlot(categories, "New"));
    EXPECT_EQ(categories[49], "New");
}

TEST(CategorySlots, AddRenameAndLookUpCompareExactly) {
    CategorySlots categories = Slots({"Rock", "Jazz"});
    EXPECT_TRUE(CategorySlotsHold(categories, "Rock"));
    EXPECT_FALSE(CategorySlotsHold(categories, "rock"));
    EXPECT_FALSE(CategorySlotsHold(categories, "Roc"));
    EXPECT_TRUE(CategorySlotsHold(categories, ""));  // an empty slot
    EXPECT_TRUE(AddCategorySlot(categories, "rock"));
    RenameCategorySlot(categories, "Jazz", "Blues");
    RenameCategorySlot(categories, "Pop", "Soul");  // no such slot
    EXPECT_EQ(Used(categories), (std::vector<std::string>{"Rock", "Blues", "rock"}));
}

}  // namespace
}  // namespace tunedex::testing
