#include "resources/result.h"

#include <gtest/gtest.h>

#include "resources/show_result.h"
#include "resources/string_table.h"
#include "tests/catalog_record/scripted_message_boxes.h"

namespace tunedex {
namespace {

// Texts whose conversions differ: strings, long and int numbers, widths, hexadecimal,
// characters, a literal percent.
TEST(Result, MessageTextIsWhatPrintfMakesOfTheSameArguments) {
    struct Case {
        Message message;
        std::string expected;
    };
    const Case cases[] = {
        {{673, {"/discs/new", "/discs/new.st: No space left on device", "/discs/cddat"}},
         FormatText(LoadString(673), "/discs/new", "/discs/new.st: No space left on device",
                    "/discs/cddat")},
        {{357, {"/discs/old", 12L, 0L, 3L, 1L}},
         FormatText(LoadString(357), "/discs/old", 12L, 0L, 3L, 1L)},
        {{509, {7LL, 74LL, 5LL}}, FormatText(LoadString(509), 7, 74, 5)},
        {{27, {"/discs/sounds/B"}}, FormatText(LoadString(27), "/discs/sounds/B")},
        {{504, {3LL, 0xDEADBEEFLL, 0x12LL, 0LL, "accurate"}},
         FormatText(LoadString(504), 3, 0xDEADBEEFu, 0x12u, 0u, "accurate")},
        {{664, {'A', 'b'}}, FormatText(LoadString(664), 'A', 'b')},
        {{kTextAsGivenString, {"100%: as it stands"}}, "100%: as it stands"},
        {{12, {}}, LoadString(12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageText(c.message), c.expected) << LoadString(c.message.text);
    }
}

// A text and its arguments that do not agree never read one as another.
TEST(Result, ArgumentsThatDoNotFitTheTextAreShownAsTheyAre) {
    EXPECT_EQ(MessageText({27, {}}), "Cannot create directory: ''");
    EXPECT_EQ(MessageText({27, {42LL}}), "Cannot create directory: '42'");
    EXPECT_EQ(MessageText({509, {"seven", 74LL}}), "seven% of 74:");
}

TEST(Result, TheEdgeShowsEachMessageOnceInOrderWithItsCaptionAndIcon) {
    testing::ScriptedMessageBoxes boxes;
    Result result = Message{44, {}};
    result.Append(Message{kTextAsGivenString, {"The wave-input device is already in use."}});
    result.Append(Result());
    result.Append(Message{28, {}, kProgramCaptionNumber, MB_ICONINFORMATION});
    ASSERT_TRUE(result.Failed());

    ShowResult(result, MessageOwner::Focus);

    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, LoadString(44));
    EXPECT_EQ(boxes.shown[0].caption, LoadString(kErrorCaptionNumber));
    EXPECT_EQ(boxes.shown[0].flags, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(boxes.shown[1].text, "The wave-input device is already in use.");
    EXPECT_EQ(boxes.shown[2].text, LoadString(28));
    EXPECT_EQ(boxes.shown[2].caption, LoadString(kProgramCaptionString));
    EXPECT_EQ(boxes.shown[2].flags, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
    for (const MessageBoxRequest& shown : boxes.shown) EXPECT_EQ(shown.owner, MessageOwner::Focus);
}

TEST(Result, ADoneResultShowsNothing) {
    testing::ScriptedMessageBoxes boxes;
    const Result done;
    EXPECT_FALSE(done.Failed());
    ShowResult(done, MessageOwner::MainWindow);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace tunedex
