#include <gtest/gtest.h>

#include "resources/string_table.h"

namespace tunedex {
namespace {

TEST(StringTable, TextsByNumber) {
    EXPECT_STREQ(LoadString(1), "Error!");
    EXPECT_STREQ(LoadString(60), "and");
    EXPECT_STREQ(LoadString(4711), "");
    const std::string base(300, 'x');  // longer than any fixed buffer would have been
    const std::string text = FormatText(LoadString(68), base.c_str(), base.c_str());
    EXPECT_EQ(text, "The database '" + base + "' is corrupted! Run the Tunedex repair utility:\ntunfix " + base);
}

}  // namespace
}  // namespace tunedex
