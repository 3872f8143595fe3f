#include "catalog/record/shown_date.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>

namespace tunedex {
namespace {

struct ValidityCase {
    const char* shown;
    bool valid;
};

void PrintTo(const ValidityCase& c, std::ostream* os) {
    *os << '"' << c.shown << '"';
}

class IsValidShownDateTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(IsValidShownDateTest, Judges) {
    EXPECT_EQ(IsValidShownDate(GetParam().shown), GetParam().valid) << GetParam().shown;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, IsValidShownDateTest,
    ::testing::Values(ValidityCase{"03/17/1995", true}, ValidityCase{"12/31/2999", true},
                      ValidityCase{"01/01/1900", true},
                      ValidityCase{"3/17/1995", false},    // one-digit month: 9 characters
                      ValidityCase{"03/7/1995", false},    // one-digit day
                      ValidityCase{"03/17/1899", false},   // year too early
                      ValidityCase{"03/17/3000", false},   // year too late
                      ValidityCase{"13/17/1995", false},   // month 13
                      ValidityCase{"00/17/1995", false},   // month 0
                      ValidityCase{"03/32/1995", false},   // day 32
                      ValidityCase{"03/00/1995", false},   // day 0
                      ValidityCase{"03-17-1995", false},   // wrong separators
                      ValidityCase{"03/17/19955", false},  // 11 characters
                      ValidityCase{"", false},
                      // numbers are read like C integers: blanks and a sign before the digits
                      ValidityCase{" 3/ 7/1995", true}, ValidityCase{"+3/+7/1995", true},
                      ValidityCase{"-3/17/1995", false},
                      // reading stops at the first non-digit
                      ValidityCase{"3x/17/1995", true}, ValidityCase{"03/17/2000AD", false},
                      ValidityCase{"03/17/19xx", false}, ValidityCase{"xx/17/1995", false}));

TEST(TodayAsShownDateTest, IsTheLocalDateMonthFirst) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[16];
    std::strftime(expected, sizeof expected, "%m/%d/%Y", &local);
    const std::string today = TodayAsShownDate();
    EXPECT_EQ(today, expected);
    EXPECT_TRUE(IsValidShownDate(today));
}

struct ConversionCase {
    const char* stored;
    const char* mainWindow;
    const char* recordEditor;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class StoredDateToShownTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StoredDateToShownTest, PutsMonthDayYear) {
    EXPECT_EQ(StoredDateToShown(GetParam().stored, DateForm::MainWindow), GetParam().mainWindow);
    EXPECT_EQ(StoredDateToShown(GetParam().stored, DateForm::RecordEditor),
              GetParam().recordEditor);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, StoredDateToShownTest,
    ::testing::Values(ConversionCase{"19950317", "03/17/1995", "03/17/1995"},
                      // short stored dates are padded: in front, or behind in the editor
                      ConversionCase{"1995031", "03/ 1/1995", "03/1 /1995"},
                      ConversionCase{"1995", "  /  /1995", "  /  /1995"},
                      ConversionCase{"95", "  /  /  95", "  /  /95  "},
                      ConversionCase{"", "  /  /    ", "  /  /    "}));

struct BackCase {
    const char* shown;
    DateForm form;
    const char* stored;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << '"' << c.shown << '"';
}

class ShownDateToStoredTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(ShownDateToStoredTest, PutsYearMonthDay) {
    EXPECT_EQ(ShownDateToStored(GetParam().shown, GetParam().form), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ShownDateToStoredTest,
    ::testing::Values(BackCase{"03/17/1995", DateForm::MainWindow, "19950317"},
                      BackCase{"03/17/1995", DateForm::RecordEditor, "19950317"},
                      // the editor does not validate: missing parts become blanks behind
                      BackCase{"3/17/95", DateForm::RecordEditor, "5   3/7/"},
                      BackCase{"03/17", DateForm::RecordEditor, "    0317"},
                      BackCase{"", DateForm::RecordEditor, "        "}));

TEST(DateRoundTripTest, StoredShownStoredIsUnchanged) {
    for (const char* stored : {"19950317", "20001231", "29990101", "19000101"}) {
        const std::string shown = StoredDateToShown(stored);
        EXPECT_TRUE(IsValidShownDate(shown)) << shown;
        EXPECT_EQ(ShownDateToStored(shown), stored);
        EXPECT_EQ(ShownDateToStored(StoredDateToShown(stored, DateForm::RecordEditor),
                                    DateForm::RecordEditor),
                  stored);
    }
}

}  // namespace
}  // namespace tunedex
