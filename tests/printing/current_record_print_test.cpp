/*
 * Prints a disc's record to a recording device and checks the texts, their fonts, tab stops and
 * places, and the rule under the track heading. Expected places are added up from the font and
 * line heights, from the title down to the table, and a long list has to break onto a second page.
 * A separate test covers building the printout from the current disc, which settles how many
 * tracks there are to print.
 */
#include "catalog/printing/current_record_print.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/printing/recording_page_device.h"

namespace tunedex::testing {
namespace {

using ::testing::ElementsAre;

// At 72 dots per inch a point is a device unit. The recording device's fonts are their height
// plus a fifth high: the 16-point title 19, the 12-point table 14 (a line of 17).
constexpr int kWidth = 600;
constexpr int kHeight = 800;
constexpr int kTop = 30;
constexpr int kLeft = 50;
constexpr int kBottomLimit = kHeight - 40;
constexpr int kLine = 17;
constexpr int kTableHeight = 14;

// The disc length is set on its own and is not the sum of the tracks: two tracks last 181 and 182
// s beside a disc of 2345 s, so the printed 39:05 has to come from discLengthMs.
CurrentRecordPrintout Disc(int tracks) {
    CurrentRecordPrintout disc;
    disc.details.artist = "Abba";
    disc.details.title = "Arrival";
    disc.details.trackCount = tracks;
    disc.details.discLengthMs = 2345000;
    disc.details.category = "Pop";
    disc.details.codes = "BA";
    disc.shownDate = "10/11/1976";
    for (int t = 1; t <= tracks; ++t) {
        disc.trackNames.push_back("Song " + std::to_string(t));
        disc.trackLengthsMs.push_back(180000 + t * 1000);
    }
    return disc;
}

class CurrentRecordPrintTest : public ::testing::Test {
protected:
    CurrentRecordPrintTest() {
        codeNames[0] = "Favourite";
        codeNames[1] = "Borrowed";
    }
    // Tells the parts of the page apart by font size, in drawing order: 16 for the title, 14 for
    // the details, 12 for the table. The height equals the points only because the device has 72
    // dots per inch.
    std::vector<DrawnText> TextsInPoints(int points) const {
        std::vector<DrawnText> texts;
        for (const DrawnText& text : device.texts) {
            if (text.font.height == points) texts.push_back(text);
        }
        return texts;
    }

    RecordingPageDevice device{kWidth, kHeight, 72};
    CodeNames codeNames;
};

TEST_F(CurrentRecordPrintTest, PrintsTheCaptionTheDetailsTheCodesAndTheTracks) {
    PrintCurrentRecordPage(device, Disc(2), codeNames);
    EXPECT_EQ(device.Pages(), 1);
    EXPECT_EQ(device.ended, 1);

    const std::vector<DrawnText> title = TextsInPoints(16);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "Tunedex 2.0");
    EXPECT_EQ(title[0].y, kTop);
    // Centred: eleven characters of 8 units are 88 wide, so the title starts at 300 - 44 = 256.
    EXPECT_EQ(title[0].x, kWidth / 2 - 11 * 8 / 2);
    EXPECT_EQ(title[0].font, (PrintFont{"Times New Roman", 16, 700, true}));

    std::vector<std::string> details;
    std::vector<int> detailYs;
    for (const DrawnText& text : TextsInPoints(14)) {
        details.push_back(text.text);
        detailYs.push_back(text.y);
        EXPECT_EQ(text.x, kLeft);
        EXPECT_THAT(text.tabStops, ElementsAre(150));
        EXPECT_EQ(text.font.weight, 400);
        EXPECT_FALSE(text.font.italic);
    }
    // Codes keep the order of their string: in "BA", B picks codeNames[1] and then A picks
    // codeNames[0]. Only the first carries the label; the second starts with a tab to line up
    // under it.
    EXPECT_THAT(details,
                ElementsAre("Artist:\tAbba", "Title:\tArrival", "Tracks:\t2", "total:\t39:05",
                            "Category:\tPop", "Purchase-Date:\t10/11/1976", "Codes:\tB: Borrowed",
                            "\tA: Favourite"));
    const int first = kTop + 2 * 19;
    EXPECT_THAT(detailYs, ElementsAre(first, first + kLine, first + 2 * kLine, first + 3 * kLine,
                                      first + 4 * kLine, first + 5 * kLine, first + 6 * kLine,
                                      first + 7 * kLine));

    const std::vector<DrawnText> table = TextsInPoints(12);
    ASSERT_EQ(table.size(), 3u);
    // The last detail line is at 68 + 7 * 17 = 187, so the heading is at 221, the rule at 235 and
    // the rows at 239 and 256.
    const int headingY = first + 7 * kLine + 2 * kLine;
    EXPECT_EQ(table[0].text, "\tNo.\tName of track\tTime");
    EXPECT_EQ(table[0].y, headingY);
    EXPECT_EQ(table[1].text, "\t1\tSong 1\t03:01");
    EXPECT_EQ(table[1].y, headingY + kTableHeight + 4);
    EXPECT_EQ(table[2].text, "\t2\tSong 2\t03:02");
    EXPECT_EQ(table[2].y, headingY + kTableHeight + 4 + kLine);
    for (const DrawnText& text : table) {
        EXPECT_EQ(text.x, kLeft);
        EXPECT_THAT(text.tabStops, ElementsAre(70, 110, 480));
    }
    ASSERT_EQ(device.lines.size(), 1u);
    EXPECT_EQ(device.lines[0].y1, headingY + kTableHeight);
    EXPECT_EQ(device.lines[0].x1, kLeft);
    EXPECT_EQ(device.lines[0].x2, kWidth);
}

TEST_F(CurrentRecordPrintTest, ADiscWithoutCodesSaysNone) {
    CurrentRecordPrintout disc = Disc(1);
    disc.details.codes.clear();
    PrintCurrentRecordPage(device, disc, codeNames);
    EXPECT_EQ(TextsInPoints(14).back().text, "Codes:\t<none>");
}

TEST_F(CurrentRecordPrintTest, TrackNamesAreCutToTheirColumn) {
    CurrentRecordPrintout disc = Disc(1);
    disc.trackNames[0] = std::string(70, 'x');
    PrintCurrentRecordPage(device, disc, codeNames);
    // 480 - 110 - 20 = 350 units: 58 characters of 6.
    EXPECT_EQ(TextsInPoints(12)[1].text, "\t1\t" + std::string(58, 'x') + "\t03:01");
}

// A track list longer than the page goes on on the next one, under its heading again.
TEST_F(CurrentRecordPrintTest, ALongTrackListContinuesOnASecondPage) {
    // Sixty tracks need exactly two pages. The first has room for 30 rows: the thirtieth is at 239
    // + 29 * 17 = 732 and ends at 746, while another would end at 763, past the limit of 760.
    PrintCurrentRecordPage(device, Disc(60), codeNames);
    ASSERT_EQ(device.Pages(), 2);
    EXPECT_EQ(device.ended, 1);

    int track = 0;
    int lastY = 0;
    int lastPage = 0;
    for (const DrawnText& text : TextsInPoints(12)) {
        if (text.text == "\tNo.\tName of track\tTime") {
            if (text.page == 1) {
                EXPECT_EQ(text.y, kTop);
                // Shows that the first page was filled before the break: one more row would have
                // passed the limit.
                EXPECT_GT(lastY + kLine + kTableHeight, kBottomLimit);
            }
            continue;
        }
        ++track;
        // The length covers tab, number, tab and the name's first letter, so a row lost or
        // repeated at the break would fail here.
        EXPECT_EQ(text.text.substr(0, 3 + std::to_string(track).size()),
                  "\t" + std::to_string(track) + "\tS");
        EXPECT_LE(text.y + kTableHeight, kBottomLimit) << track;
        // Pages count from 0, as lastPage does, so this holds for the first row after a break: 30
        // + 14 + 4 = 48, under the repeated heading.
        if (text.page != lastPage) {
            EXPECT_EQ(text.y, kTop + kTableHeight + 4);
        }
        lastY = text.y;
        lastPage = text.page;
    }
    EXPECT_EQ(track, 60);
    EXPECT_EQ(lastPage, 1);
    ASSERT_EQ(device.lines.size(), 2u);
    EXPECT_EQ(device.lines[1].page, 1);
    EXPECT_EQ(device.lines[1].y1, kTop + kTableHeight);
}

TEST(CurrentRecordPrintoutTest, TakesTheShownFieldsAndAsManyNamesAsTheDiscHasTracks) {
    CurrentDisc disc;
    disc.artist = "Abba";
    disc.title = "Arrival";
    disc.shownDate = "10/11/1976";
    disc.category = "Pop";
    disc.codes = "C";
    disc.trackNames[0] = "When I kissed the teacher";
    disc.trackNames[1] = "Dancing queen";
    disc.trackNames[2] = "not on this disc";
    const int32_t lengths[] = {181000, 232000};
    // The number of lengths, two here, sets the track count, so the third name is left out
    // although the disc holds it.
    const CurrentRecordPrintout printout = MakeCurrentRecordPrintout(disc, 413000, lengths);
    EXPECT_EQ(printout.details.artist, "Abba");
    EXPECT_EQ(printout.details.title, "Arrival");
    EXPECT_EQ(printout.details.category, "Pop");
    EXPECT_EQ(printout.details.codes, "C");
    EXPECT_EQ(printout.details.trackCount, 2);
    EXPECT_EQ(printout.details.discLengthMs, 413000);
    EXPECT_EQ(printout.shownDate, "10/11/1976");
    EXPECT_THAT(printout.trackNames, ElementsAre("When I kissed the teacher", "Dancing queen"));
    EXPECT_THAT(printout.trackLengthsMs, ElementsAre(181000, 232000));
}

}  // namespace
}  // namespace tunedex::testing
