#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "catalog/printing/selected_records_print.h"
#include "resources/string_table.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/printing/print_catalog.h"
#include "tests/printing/recording_page_device.h"

namespace tunedex::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// At 72 dots per inch a point is a device unit: margins 50 (left), 30 (top), 40 (bottom).
constexpr int kWidth = 600;
constexpr int kHeight = 800;
constexpr int kDpi = 72;
constexpr int kLeft = 50;
constexpr int kTop = 30;
constexpr int kBottom = 40;
// The recording device's font heights: points plus a fifth, so 10 points make 12 and a line
// of 15; 12 points make 14 and a line of 17.
constexpr int kListLine = 15;
constexpr int kTextLine = 17;

PrintDisc Disc(const std::string& artist, const std::string& codes = "",
               const std::string& title = "Some title", const std::string& date = "19940315") {
    PrintDisc disc;
    disc.artist = artist;
    disc.title = title;
    disc.codes = codes;
    disc.purchaseDate = date;
    return disc;
}

class ListPrintTest : public ::testing::Test {
protected:
    ListPrintTest() {
        codeNames[0] = "Favourite";
        codeNames[1] = "Borrowed";
        codeNames[2] = "Classic";
    }

    ListPrintCount Print() {
        return PrintSelectedRecordList(
            device, selection, catalog.BaseName(), codeNames,
            [this](int id, const std::string& text) { progress.emplace_back(id, text); });
    }
    void WriteCatalog(const std::vector<PrintDisc>& discs) { ASSERT_TRUE(catalog.Write(discs)); }

    // The first field of each printed short-list line or long-list block, in print order.
    std::vector<std::string> PrintedArtists() const {
        std::vector<std::string> artists;
        const std::string label = std::string(LoadString(5)) + ":\t";
        for (const DrawnText& text : device.texts) {
            if (text.font.height != 10) continue;
            if (selection.longList != 0) {
                if (text.text.rfind(label, 0) == 0)
                    artists.push_back(text.text.substr(label.size()));
            } else if (text.x == kLeft && text.text.find('\t') != std::string::npos) {
                artists.push_back(text.text.substr(0, text.text.find('\t')));
            }
        }
        return artists;
    }
    std::vector<std::string> ProgressTexts(int id) const {
        std::vector<std::string> texts;
        for (const auto& [controlId, text] : progress) {
            if (controlId == id) texts.push_back(text);
        }
        return texts;
    }

    PrintCatalog catalog;
    ScriptedMessageBoxes boxes;
    RecordingPageDevice device{kWidth, kHeight, kDpi};
    PrintSelection selection;
    CodeNames codeNames;
    std::vector<std::pair<int, std::string>> progress;
};

struct ArtistFilterCase {
    const char* filter;
    std::vector<std::string> printed;
};

class ArtistFilterTest : public ListPrintTest,
                         public ::testing::WithParamInterface<ArtistFilterCase> {};

TEST_P(ArtistFilterTest, PrintsTheArtistsTheFilterTakes) {
    WriteCatalog({Disc("Abba"), Disc("beatles"), Disc("Bach"), Disc("Cream"), Disc("cure"),
                  Disc("Doors"), Disc("deep purple"), Disc("Smith, Patti"), Disc("jones"),
                  Disc("Simon")});
    selection.artistFilterOn = 1;
    selection.artistFilter = GetParam().filter;
    const ListPrintCount count = Print();
    EXPECT_THAT(PrintedArtists(), UnorderedElementsAreArray(GetParam().printed));
    EXPECT_EQ(count.walked, 10);
    EXPECT_EQ(count.printed, static_cast<int>(GetParam().printed.size()));
    EXPECT_EQ(device.ended, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtistFilterTest,
    ::testing::Values(ArtistFilterCase{"a-c", {"Abba", "beatles", "Bach", "Cream", "cure"}},
                      ArtistFilterCase{"B", {"beatles", "Bach"}},
                      ArtistFilterCase{"Smith,Jones", {"Smith, Patti", "jones"}},
                      ArtistFilterCase{"smith,JONES", {"Smith, Patti", "jones"}},
                      ArtistFilterCase{"",
                                       {"Abba", "beatles", "Bach", "Cream", "cure", "Doors",
                                        "deep purple", "Smith, Patti", "jones", "Simon"}}));

TEST_F(ListPrintTest, AFilterThatIsOffTakesEveryRecordWhateverItsText) {
    WriteCatalog({Disc("Abba"), Disc("Doors")});
    selection.artistFilter = "a-c";
    selection.titleFilter = "Zzz";
    EXPECT_EQ(Print().printed, 2);
}

TEST_F(ListPrintTest, TheTitleFilterWorksOnTitles) {
    WriteCatalog(
        {Disc("One", "", "Abbey Road"), Disc("Two", "", "Revolver"), Disc("Three", "", "abacab")});
    selection.titleFilterOn = 1;
    selection.titleFilter = "ab";
    Print();
    EXPECT_THAT(PrintedArtists(), UnorderedElementsAreArray({"One", "Three"}));
}

struct ExpressionWalkCase {
    const char* expression;
    std::vector<std::string> printed;
};

class CodeExpressionWalkTest : public ListPrintTest,
                               public ::testing::WithParamInterface<ExpressionWalkCase> {};

TEST_P(CodeExpressionWalkTest, PrintsTheRecordsWhoseCodesSatisfyTheExpression) {
    WriteCatalog({Disc("has A", "A"), Disc("has B", "B"), Disc("has C", "C"),
                  Disc("has B and C", "CB"), Disc("has A and D", "DA"), Disc("no codes", "")});
    selection.codeExpression = GetParam().expression;
    Print();
    EXPECT_THAT(PrintedArtists(), UnorderedElementsAreArray(GetParam().printed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeExpressionWalkTest,
    ::testing::Values(ExpressionWalkCase{"A", {"has A", "has A and D"}},
                      ExpressionWalkCase{"A or B and C", {"has A", "has A and D", "has B and C"}},
                      ExpressionWalkCase{"D", {"has A and D"}},
                      ExpressionWalkCase{
                          "",
                          {"has A", "has B", "has C", "has B and C", "has A and D", "no codes"}}));

struct SortCase {
    int16_t sortOrder;
    const char* sortName;
    std::vector<std::string> printed;
};

class SortOrderTest : public ListPrintTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrderTest, WalksTheCatalogInTheChosenOrder) {
    WriteCatalog({Disc("Cream", "", "Wheels", "19960101"), Disc("Abba", "", "Voulez", "19980101"),
                  Disc("Bach", "", "Zauberfloete", "19900101")});
    selection.sortOrder = GetParam().sortOrder;
    Print();
    EXPECT_THAT(PrintedArtists(), ElementsAreArray(GetParam().printed));
    const std::string sortLine = FormatText(LoadString(36), GetParam().sortName);
    EXPECT_TRUE(std::any_of(device.texts.begin(), device.texts.end(), [&](const DrawnText& text) {
        return text.text == sortLine;
    })) << sortLine;
}

INSTANTIATE_TEST_SUITE_P(Cases, SortOrderTest,
                         ::testing::Values(SortCase{0, "Artist", {"Abba", "Bach", "Cream"}},
                                           SortCase{1, "Title", {"Abba", "Cream", "Bach"}},
                                           SortCase{
                                               2, "Purchase-Date", {"Bach", "Cream", "Abba"}}));

TEST_F(ListPrintTest, AnEmptyCatalogPrintsNoPageAndSaysSo) {
    WriteCatalog({});
    const ListPrintCount count = Print();
    EXPECT_EQ(count.walked, 0);
    EXPECT_EQ(count.printed, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, LoadString(61));
    EXPECT_EQ(boxes.shown[0].caption, "Tunedex 2.0");
    EXPECT_EQ(boxes.shown[0].flags, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(device.aborted, 1);
    EXPECT_EQ(device.ended, 0);
}

TEST_F(ListPrintTest, ASelectionThatTakesNothingAbortsTheDocumentToo) {
    WriteCatalog({Disc("Abba", "A"), Disc("Bach")});
    selection.codeExpression = "Z";
    const ListPrintCount count = Print();
    EXPECT_EQ(count.walked, 2);
    EXPECT_EQ(count.printed, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, LoadString(61));
    EXPECT_EQ(device.aborted, 1);
}

TEST_F(ListPrintTest, ACatalogThatCannotBeOpenedShowsOnlyItsErrorAndPrintsNothing) {
    const ListPrintCount count =
        PrintSelectedRecordList(device, selection, (catalog.Folder() / "gone" / "cddat").string(),
                                codeNames, [](int, const std::string&) {});
    EXPECT_EQ(count.walked, 0);
    ASSERT_FALSE(boxes.shown.empty());
    for (const MessageBoxRequest& box : boxes.shown) {
        EXPECT_EQ(box.caption, LoadString(1));
        EXPECT_NE(box.text, LoadString(61));
    }
    EXPECT_EQ(device.aborted, 1);
    EXPECT_EQ(device.ended, 0);
}

TEST_F(ListPrintTest, ARecordThatCannotBeReadIsToldOnceAsDamage) {
    WriteCatalog({Disc("Abba"), Disc("Bach"), Disc("Cash")});
    {
        // Bach's mapper entry (the second address) names a slot past the store's end, and no
        // journal holds the bytes that would put it right.
        std::filesystem::remove(catalog.BaseName() + ".jn");
        std::fstream mapper(catalog.BaseName() + ".mp",
                            std::ios::binary | std::ios::in | std::ios::out);
        mapper.seekp(538 + 6);
        mapper.write("\xF0\xFF\xFF\x7F", 4);
    }
    const ListPrintCount count = Print();
    EXPECT_EQ(count.printed, 1) << "the walk stops at the record it cannot read";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.find("The catalog '" + catalog.BaseName() + "' is damaged:"), 0u)
        << boxes.shown[0].text;
    EXPECT_EQ(boxes.shown[0].flags, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
}

// Page by page: the header texts and their places, the page number on the title line at the
// right, and every line above the bottom margin, the first line of a new page being one
// that would have started below it.
TEST_F(ListPrintTest, ShortListPagesEachStartWithTheHeaderAndTheirNumber) {
    std::vector<PrintDisc> discs;
    for (int i = 0; i < 150; ++i) discs.push_back(NumberedPrintDisc(i));
    WriteCatalog(discs);
    selection.artistFilterOn = 1;
    selection.artistFilter = "A";
    const ListPrintCount count = Print();
    ASSERT_GT(device.Pages(), 2);

    const std::string selectionLine = "Selection: Artist (A)";
    const std::string heading = "Artist\tTitle\tTracks\ttotal\tPurchase-Date";
    int lines = 0;
    int previousLastY = 0;
    for (int page = 0; page < device.Pages(); ++page) {
        const std::vector<DrawnText> texts = device.TextsOn(page);
        ASSERT_GE(texts.size(), 6u) << page;
        EXPECT_EQ(texts[0].text, "Tunedex 2.0");
        EXPECT_EQ(texts[0].y, kTop);
        EXPECT_EQ(texts[0].font, (PrintFont{"Times New Roman", 16, 700, true}));
        EXPECT_EQ(texts[0].x, kWidth / 2 - 11 * 16 / 2 / 2);
        EXPECT_EQ(texts[1].text, "Catalog summary");
        EXPECT_EQ(texts[1].y, kTop + 19);
        EXPECT_EQ(texts[2].text, "Sorted by Artist");
        EXPECT_EQ(texts[2].y, kTop + 19 + kTextLine);
        EXPECT_EQ(texts[3].text, selectionLine);
        EXPECT_EQ(texts[3].y, kTop + 19 + 2 * kTextLine);
        EXPECT_EQ(texts[4].text, heading);
        EXPECT_EQ(texts[4].y, kTop + 19 + 4 * kTextLine);
        EXPECT_THAT(texts[4].tabStops, ElementsAre(240, 432, 480, 522));
        const std::string number = "Page " + std::to_string(page + 1);
        EXPECT_EQ(texts[5].text, number);
        EXPECT_EQ(texts[5].y, kTop);
        EXPECT_EQ(texts[5].x + static_cast<int>(number.size()) * 6, kWidth);
        EXPECT_EQ(texts[5].font.height, 12);

        const int firstLineY = kTop + 19 + 5 * kTextLine + 4;
        int expectedY = firstLineY;
        for (size_t i = 6; i < texts.size(); ++i) {
            if (texts[i].text == LoadString(48)) break;  // the closing line
            EXPECT_EQ(texts[i].y, expectedY) << page << " " << i;
            EXPECT_LE(texts[i].y, kHeight - kBottom);
            EXPECT_EQ(texts[i].font.height, 10);
            expectedY += kListLine;
            ++lines;
        }
        if (page > 0) {
            EXPECT_GT(previousLastY + kListLine, kHeight - kBottom) << page;
        }
        previousLastY = expectedY - kListLine;
    }
    EXPECT_EQ(lines, count.printed);

    std::vector<std::string> pageTexts;
    for (int page = 1; page <= device.Pages(); ++page)
        pageTexts.push_back("Page " + std::to_string(page));
    EXPECT_THAT(ProgressTexts(kPrintProgressPage), ElementsAreArray(pageTexts));
    EXPECT_THAT(ProgressTexts(kPrintProgressTitle), ElementsAre("Printing selected records"));
    const std::vector<std::string> percents = ProgressTexts(kPrintProgressPercent);
    ASSERT_EQ(percents.size(), 100u);
    EXPECT_EQ(percents.front(), "1% completed");
    EXPECT_EQ(percents.back(), "100% completed");
}

TEST_F(ListPrintTest, ShortListLinesCutArtistAndTitleToTheirColumns) {
    WriteCatalog({Disc(std::string(50, 'W'), "", std::string(50, 'T'), "19941231")});
    Print();
    const auto first = std::find_if(device.texts.begin(), device.texts.end(),
                                    [](const DrawnText& text) { return text.font.height == 10; });
    ASSERT_NE(first, device.texts.end());
    const DrawnText& line = *first;
    // Artist: 240 - 50 - 10 = 180 units, 36 characters of 5; title: 432 - 240 - 10, 36 too.
    EXPECT_EQ(line.text,
              std::string(36, 'W') + "\t" + std::string(36, 'T') + "\t10\t10:00\t12/31/1994");
    EXPECT_EQ(line.x, kLeft);
    EXPECT_THAT(line.tabStops, ElementsAre(240, 432, 480, 522));
}

// A block takes (codes + 6) lines below its start: a record starts a new page exactly when
// they would reach past the bottom margin.
TEST_F(ListPrintTest, LongListBlocksMoveToANewPageByTheirNumberOfCodes) {
    std::vector<PrintDisc> discs;
    for (int i = 0; i < 60; ++i) discs.push_back(NumberedPrintDisc(i));
    WriteCatalog(discs);
    selection.longList = 1;
    Print();
    ASSERT_GT(device.Pages(), 3);

    std::map<std::string, int> codesOf;
    for (const PrintDisc& disc : discs) codesOf[disc.artist] = static_cast<int>(disc.codes.size());
    const std::string label = "Artist:\t";
    int previousPage = 0;
    int previousStart = 0;
    int previousCodes = 0;
    int blocks = 0;
    for (const DrawnText& text : device.texts) {
        if (text.text.rfind(label, 0) != 0 || text.font.height != 10) continue;
        const int start = text.y - kListLine / 4;
        const int codes = codesOf.at(text.text.substr(label.size()));
        EXPECT_LE(start + (codes + 6) * kListLine, kHeight - kBottom) << text.text;
        if (text.page != previousPage) {
            EXPECT_EQ(text.page, previousPage + 1);
            // Where the block would have started on the page before.
            const int codeLines = previousCodes == 0 ? 1 : previousCodes;
            const int wouldStart = previousStart + kListLine / 4 + (6 + codeLines) * kListLine;
            EXPECT_GT(wouldStart + (codes + 6) * kListLine, kHeight - kBottom) << text.text;
            EXPECT_EQ(start, kTop + 19 + 3 * kTextLine) << text.text;
        }
        previousPage = text.page;
        previousStart = start;
        previousCodes = codes;
        ++blocks;
    }
    EXPECT_EQ(blocks, 60);
}

TEST_F(ListPrintTest, ALongListBlockGivesEveryDetailAndItsCodes) {
    codeNames[3] = "Duplicate";
    WriteCatalog({Disc("Abba", "DA", "Voulez-Vous", "19790423")});
    selection.longList = 1;
    Print();
    std::vector<std::string> block;
    for (const DrawnText& text : device.texts) {
        if (text.font.height == 10 && text.x == kLeft) {
            block.push_back(text.text);
            if (text.text != LoadString(48)) {
                EXPECT_THAT(text.tabStops, ElementsAre(132));
            }
        }
    }
    EXPECT_THAT(block, ElementsAre("Artist:\tAbba", "Title:\tVoulez-Vous", "Tracks:\t10",
                                   "total:\t10:00", "Category:\tRock", "Purchase-Date:\t04/23/1979",
                                   "Codes:\tD: Duplicate", "\tA: Favourite", "End of list"));
    const std::vector<DrawnText> header = device.TextsOn(0);
    EXPECT_EQ(header[1].text, "Detailed catalog information");
}

TEST_F(ListPrintTest, TheClosingLineCountsPrintedThenWalkedRecords) {
    std::vector<PrintDisc> discs;
    for (int i = 0; i < 120; ++i) discs.push_back(NumberedPrintDisc(i));
    discs[5].artist = "Zappa";
    discs[17].artist = "Zawinul";
    discs[99].artist = "Zombies";
    WriteCatalog(discs);
    selection.artistFilterOn = 1;
    selection.artistFilter = "Z";
    const ListPrintCount count = Print();
    EXPECT_EQ(count.printed, 3);
    EXPECT_EQ(count.walked, 120);

    const DrawnText& total = device.texts.back();
    const DrawnText& end = device.texts[device.texts.size() - 2];
    EXPECT_EQ(total.text, "3 of 120 record(s) printed");
    EXPECT_EQ(total.x + static_cast<int>(total.text.size()) * 5, kWidth);
    EXPECT_EQ(end.text, "End of list");
    EXPECT_EQ(end.x, kLeft);
    EXPECT_EQ(end.y, total.y);
    // Two rules 2 points apart above it.
    ASSERT_GE(device.lines.size(), 3u);
    const DrawnLine& second = device.lines.back();
    const DrawnLine& first = device.lines[device.lines.size() - 2];
    EXPECT_EQ(second.y1, first.y1 + 2);
    EXPECT_EQ(end.y, second.y1 + 4);
    EXPECT_EQ(first.y1, kTop + 19 + 5 * kTextLine + 4 + 3 * kListLine);
    EXPECT_EQ(first.x1, kLeft);
    EXPECT_EQ(first.x2, kWidth);
    EXPECT_EQ(device.ended, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace tunedex::testing
