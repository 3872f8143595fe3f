#include "platform/dialogs/dialog_units.h"

#include <gtest/gtest.h>

namespace tunedex {
namespace {

struct UnitsCase {
    DialogBaseUnits base;
    DialogRect place;
    PixelRect pixels;
};

class DialogUnits : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(DialogUnits, ConvertEachFigureFromTheFontAndRoundDown) {
    EXPECT_EQ(ToPixels(GetParam().place, GetParam().base), GetParam().pixels);
}

// Quarters of the character width across, eighths of its height down, each rounded down.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnits,
                         ::testing::Values(UnitsCase{{4, 8}, {8, 44, 35, 14}, {8, 44, 35, 14}},
                                           UnitsCase{{6, 13}, {8, 44, 35, 14}, {12, 71, 52, 22}},
                                           UnitsCase{{7, 15}, {8, 44, 35, 14}, {14, 82, 61, 26}},
                                           UnitsCase{{5, 16}, {187, 44, 40, 14}, {233, 88, 50, 28}},
                                           UnitsCase{{6, 13}, {0, 0, 235, 64}, {0, 0, 352, 104}},
                                           UnitsCase{{6, 13}, {1, 1, 3, 7}, {1, 1, 4, 11}}));

}  // namespace
}  // namespace tunedex
