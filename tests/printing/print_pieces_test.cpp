// The small pieces both prints are made of: device measures, tab placement, times, dates and
// code lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/printing/print_measures.h"
#include "catalog/printing/printed_record.h"
#include "catalog/printing/record_lines.h"
#include "platform/printing/tabbed_text.h"
#include "tests/printing/recording_page_device.h"

namespace tunedex::testing {
namespace {

using ::testing::ElementsAre;

TEST(PrintMeasuresTest, ConvertPointsWithTheDeviceResolution) {
    const RecordingPageDevice device(4760, 6814, 600);
    const PrintMeasures m = MeasurePage(device);
    EXPECT_EQ(m.leftMargin, 417);           // 50 × 600 / 72 = 416.67
    EXPECT_EQ(m.topMargin, 250);            // 30 × 600 / 72
    EXPECT_EQ(m.bottomMargin, 333);         // 40 × 600 / 72 = 333.3
    EXPECT_EQ(m.PercentOfWidth(87), 4141);  // 4141.2
    EXPECT_EQ(TitleFont(m), (PrintFont{"Times New Roman", 133, 700, true}));
    EXPECT_EQ(TimesFont(m, 10), (PrintFont{"Times New Roman", 83, 400, false}));
}

struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int result;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalfAwayFromZero) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
                         ::testing::Values(MulDivCase{50, 300, 72, 208}, MulDivCase{3, 1, 2, 2},
                                           MulDivCase{-3, 1, 2, -2}, MulDivCase{5, 1, 3, 2},
                                           MulDivCase{4, 1, 3, 1}, MulDivCase{7, 3, -2, -11},
                                           MulDivCase{1 << 20, 1 << 20, 1 << 10, 1 << 30},
                                           MulDivCase{1, 1, 0, 0}));

int FiveEach(const std::string& text) {
    return static_cast<int>(text.size()) * 5;
}

TEST(TabbedTextTest, EachTabGoesToTheNextStopRightOfTheText) {
    const int stops[] = {100, 200, 300};
    const auto pieces =
        LayOutTabbedText(10, "ab\tcdefghijklmnopqrstuvwxyz\tx\t\ty", stops, FiveEach);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].x, 10);
    EXPECT_EQ(pieces[0].text, "ab");
    EXPECT_EQ(pieces[1].x, 100);
    // 100 + 24 × 5 = 220 passes the stop at 200.
    EXPECT_EQ(pieces[2].x, 300);
    EXPECT_EQ(pieces[2].text, "x");
    // No stop is left: one blank further on, twice.
    EXPECT_EQ(pieces[3].x, 315);
    EXPECT_EQ(pieces[3].text, "y");
}

TEST(TabbedTextTest, ALeadingTabStartsAtTheFirstStop) {
    const int stops[] = {70, 110};
    const auto pieces = LayOutTabbedText(50, "\t1\tSong", stops, FiveEach);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].x, 70);
    EXPECT_EQ(pieces[1].x, 110);
}

TEST(FitTextToWidthTest, CutsFromTheEndUntilTheTextFits) {
    RecordingPageDevice device(600, 800, 72);
    device.SelectFont(PrintFont{"Times New Roman", 10, 400, false});
    std::string text = "abcdefghij";
    FitTextToWidth(device, text, 32);
    EXPECT_EQ(text, "abcdef");
    std::string narrow = "abcdefghij";
    FitTextToWidth(device, narrow, 9);
    EXPECT_EQ(narrow, "abcdefghij");
}

TEST(PrintFormsTest, TimesAndDates) {
    EXPECT_EQ(FormatPrintTime(0), "00:00");
    EXPECT_EQ(FormatPrintTime(59999), "00:59");
    EXPECT_EQ(FormatPrintTime(2345678), "39:05");
    EXPECT_EQ(FormatPrintTime(6000000), "100:00");
    EXPECT_EQ(FormatPrintDate("19940315"), "03/15/1994");
    EXPECT_EQ(FormatPrintDate(""), "  /  /    ");
    EXPECT_EQ(FormatPrintDate("199403"), "03/  /1994");
}

TEST(CodeLinesTest, OneLinePerCodeWithItsNameAndTheLabelOnTheFirst) {
    CodeNames names;
    names[0] = "Favourite";
    names[25] = "Zero";
    EXPECT_THAT(CodeLines("ZA", names), ElementsAre("Codes:\tZ: Zero", "\tA: Favourite"));
    EXPECT_THAT(CodeLines("", names), ElementsAre("Codes:\t<none>"));
    EXPECT_EQ(CodeLines("ABCDEF", names).size(), 5u);
    EXPECT_THAT(CodeLines("B", names), ElementsAre("Codes:\tB: "));
}

}  // namespace
}  // namespace tunedex::testing
