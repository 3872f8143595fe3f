// The codes dialogs' handlers against scripted controls.

#include <gtest/gtest.h>

#include "catalog/codes/change_codes_dialog.h"
#include "catalog/codes/edit_codes_dialog.h"
#include "catalog/codes/select_codes_dialog.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/dialogs/scripted_dialog_controls.h"

namespace tunedex::testing {
namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

CodeNames Names() {
    CodeNames names;
    names[0] = "Favourite";
    names[1] = "Borrowed";
    names[25] = "Zero";
    return names;
}

// ---- DLG_SEL_CODES ------------------------------------------------------------------------

int List(int place) {
    return kSelectCodesFirstList + place;
}

void Choose(ScriptedDialogControls& controls, const DialogHandler& handler, int place,
            char letter) {
    controls.SetSelection(List(place), letter == '\0' ? 0 : letter - 'A' + 1);
    handler.command(controls, List(place), ControlNotice::SelectionChanged);
}

TEST(SelectCodes, ShowsEachPlaceOfTheCodesInItsList) {
    const CodeNames names = Names();
    std::string codes = "BZ";
    ScriptedDialogControls controls;
    const DialogHandler handler = SelCodes(codes, names, {});
    handler.opened(controls);
    for (int place = 0; place < 5; ++place) {
        ASSERT_EQ(controls.ItemCount(List(place)), 27);
        EXPECT_EQ(controls.ItemText(List(place), 0), "<none>");
        EXPECT_EQ(controls.ItemText(List(place), 1), "A:Favourite");
        EXPECT_EQ(controls.ItemText(List(place), 3), "C:");
        EXPECT_EQ(controls.ItemText(List(place), 26), "Z:Zero");
    }
    EXPECT_EQ(controls.Selection(List(0)), 2);
    EXPECT_EQ(controls.Selection(List(1)), 26);
    for (int place = 2; place < 5; ++place) EXPECT_EQ(controls.Selection(List(place)), 0);
}

TEST(SelectCodes, OkMovesTheChosenLettersTogetherAndRefusesALetterTwice) {
    struct Case {
        const char* start;
        std::vector<std::pair<int, char>> choices;  // place, letter (0 = none)
        const char* result;                         // nullptr: refused, dialog open
    };
    const Case cases[] = {
        {"", {{0, 'C'}, {2, 'A'}}, "CA"},  // places 1 and 3, place 2 on none
        {"ABC", {{1, '\0'}}, "AC"},
        {"ABC", {{4, 'D'}}, "ABCD"},
        {"AB", {{2, 'A'}}, nullptr},
        {"ABCDE", {{0, '\0'}, {1, '\0'}, {2, '\0'}, {3, '\0'}, {4, '\0'}}, ""},
        {"AB", {}, "AB"},
    };
    const CodeNames names = Names();
    for (const Case& c : cases) {
        std::string codes = c.start;
        ScriptedDialogControls controls;
        ScriptedMessageBoxes boxes;
        const DialogHandler handler = SelCodes(codes, names, {});
        handler.opened(controls);
        for (const auto& [place, letter] : c.choices) Choose(controls, handler, place, letter);
        handler.command(controls, kOk, ControlNotice::Clicked);
        if (c.result != nullptr) {
            EXPECT_EQ(controls.ended, std::vector<int>{kOk}) << c.start;
            EXPECT_EQ(codes, c.result) << c.start;
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            EXPECT_TRUE(controls.ended.empty()) << c.start;
            EXPECT_EQ(codes, c.start);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "No duplicate codes allowed!");
            EXPECT_EQ(boxes.shown[0].caption, "Error!");
            EXPECT_EQ(boxes.shown[0].flags, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
        }
    }
}

TEST(SelectCodes, CancelKeepsTheCodesAndHelpAsksTheMainWindow) {
    const CodeNames names = Names();
    std::string codes = "AB";
    int helps = 0;
    ScriptedDialogControls controls;
    const DialogHandler handler = SelCodes(codes, names, [&] { ++helps; });
    handler.opened(controls);
    Choose(controls, handler, 0, 'Z');
    handler.command(controls, kSelectCodesHelpButton, ControlNotice::Clicked);
    EXPECT_EQ(helps, 1);
    handler.command(controls, kCancel, ControlNotice::Clicked);
    EXPECT_EQ(controls.ended, std::vector<int>{kCancel});
    EXPECT_EQ(codes, "AB");
}

// ---- DLG_EDIT_CODES -----------------------------------------------------------------------

TEST(EditCodes, OkTakesAllTwentySixNamesAndCancelNone) {
    for (const int button : {kOk, kCancel}) {
        CodeNames names = Names();
        ScriptedDialogControls controls;
        const DialogHandler handler = EditCodes(names, {});
        handler.opened(controls);
        EXPECT_EQ(controls.texts[kEditCodesFirstField], "Favourite");
        EXPECT_EQ(controls.texts[kEditCodesFirstField + 25], "Zero");
        EXPECT_EQ(controls.textLimits[kEditCodesFirstField + 12], 50);
        controls.texts[kEditCodesFirstField + 2] = "Christmas";
        controls.texts[kEditCodesFirstField] = "";
        controls.texts[kEditCodesFirstField + 25] = std::string(60, 'z');
        const bool handled = handler.command(controls, button, ControlNotice::Clicked);
        if (button == kOk) {
            EXPECT_EQ(controls.ended, std::vector<int>{kOk});
            EXPECT_EQ(names[2], "Christmas");
            EXPECT_EQ(names[0], "");
            EXPECT_EQ(names[25], std::string(50, 'z'));
            EXPECT_EQ(names[1], "Borrowed");
        } else {
            EXPECT_FALSE(handled);  // the dialog ends with Cancel by itself
            EXPECT_EQ(names, Names());
        }
    }
}

// ---- DLG_CHANGECODES ----------------------------------------------------------------------

class ChangeCodesTest : public ::testing::Test {
protected:
    ChangeCodesTest() {
        handler = ChangeCodes({names, discCodes,
                               [this](char find, char to) {
                                   calls.emplace_back(find, to);
                                   return CatalogRewriteResult{outcome, 0};
                               },
                               [this] { ++shown; }, [this] { ++helps; }});
        handler.opened(controls);
    }
    void Pick(int list, int position) {
        controls.SetSelection(list, position);
        handler.command(controls, list, ControlNotice::SelectionChanged);
    }

    CodeNames names = Names();
    std::string discCodes = "CAD";
    CatalogRewriteResult::Outcome outcome = CatalogRewriteResult::Outcome::Completed;
    std::vector<std::pair<char, char>> calls;
    int shown = 0;
    int helps = 0;
    ScriptedDialogControls controls;
    ScriptedMessageBoxes boxes;
    DialogHandler handler;
};

TEST_F(ChangeCodesTest, OffersEveryLetterWithNothingChosenAndOkOnlyWithALetterToFind) {
    for (const int list : {kChangeCodesFindList, kChangeCodesToList}) {
        ASSERT_EQ(controls.ItemCount(list), 26);
        EXPECT_EQ(controls.ItemText(list, 0), "A: Favourite");
        EXPECT_EQ(controls.ItemText(list, 2), "C: ");
        EXPECT_EQ(controls.Selection(list), -1);
    }
    EXPECT_FALSE(controls.Enabled(kOk));
    Pick(kChangeCodesToList, 1);
    EXPECT_FALSE(controls.Enabled(kOk));
    Pick(kChangeCodesFindList, 0);
    EXPECT_TRUE(controls.Enabled(kOk));
}

TEST_F(ChangeCodesTest, ChangesTheCatalogThenTheCurrentDisc) {
    Pick(kChangeCodesFindList, 0);
    Pick(kChangeCodesToList, 1);
    handler.command(controls, kOk, ControlNotice::Clicked);
    EXPECT_EQ(calls, (std::vector<std::pair<char, char>>{{'A', 'B'}}));
    EXPECT_EQ(discCodes, "CBD");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(controls.ended, std::vector<int>{kOk});
}

TEST_F(ChangeCodesTest, NothingChosenToChangeToRemovesTheLetter) {
    Pick(kChangeCodesFindList, 0);
    handler.command(controls, kOk, ControlNotice::Clicked);
    EXPECT_EQ(calls, (std::vector<std::pair<char, char>>{{'A', '\0'}}));
    EXPECT_EQ(discCodes, "CD");
}

TEST_F(ChangeCodesTest, TheSameLetterTwiceIsRefusedAndTheDialogStaysOpen) {
    Pick(kChangeCodesFindList, 3);
    Pick(kChangeCodesToList, 3);
    handler.command(controls, kOk, ControlNotice::Clicked);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(controls.ended.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "No duplicate codes allowed!");
}

TEST_F(ChangeCodesTest, AChangeThatCouldNotStartKeepsTheDialogAndTheDiscAsTheyWere) {
    outcome = CatalogRewriteResult::Outcome::NotStarted;
    Pick(kChangeCodesFindList, 0);
    handler.command(controls, kOk, ControlNotice::Clicked);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(controls.ended.empty());
    EXPECT_EQ(discCodes, "CAD");
    EXPECT_EQ(shown, 0);
    handler.command(controls, kChangeCodesHelpButton, ControlNotice::Clicked);
    EXPECT_EQ(helps, 1);
}

TEST(ChangingCodeText, NamesBothLettersOrEndsWhereARemovalHasNone) {
    EXPECT_EQ(ChangingCodeText('A', 'B'), "Changing code 'A' to 'B'...");
    EXPECT_EQ(ChangingCodeText('Q', '\0'), "Changing code 'Q' to '");
}

}  // namespace
}  // namespace tunedex::testing
