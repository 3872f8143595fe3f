#include "catalog/printing/print_selection_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/dialogs/scripted_dialog_controls.h"

namespace tunedex::testing {
namespace {

using ::testing::ElementsAre;

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kNone = 0;

class PrintSelectionDialogTest : public ::testing::Test {
protected:
    PrintSelectionDialogTest() {
        codeNames[0] = "Favourite";
        codeNames[1] = "Borrowed";
        codeNames[2] = "Classic";
    }
    void Open() {
        handler = PrintSelectionProc(selection, codeNames, [this] { ++helpRequests; });
        handler.opened(controls);
    }
    void Notify(int id, ControlNotice notice) {
        EXPECT_TRUE(handler.command(controls, id, notice)) << id;
    }
    void Click(int id) { Notify(id, ControlNotice::Clicked); }
    void Check(int id, bool on) {
        controls.SetChecked(id, on);
        Click(id);
    }
    void Type(int id, const std::string& text) {
        controls.SetText(id, text);
        Notify(id, ControlNotice::Changed);
    }
    // The user picks `index` in a combo box; the box tells the dialog.
    void Pick(int id, int index) {
        controls.SetSelection(id, index);
        Notify(id, ControlNotice::SelectionChanged);
    }
    int Code(int row) const { return kFirstCodeCombo + row; }
    int Operator(int row) const { return kFirstOperatorCombo + row; }
    static int Letter(char letter) { return letter - 'A' + 1; }

    PrintSelection selection;
    CodeNames codeNames;
    ScriptedDialogControls controls;
    DialogHandler handler;
    int helpRequests = 0;
};

TEST_F(PrintSelectionDialogTest, OpensWithTheCodeListsAndTheSelectionInForce) {
    selection.sortOrder = kPrintByTitle;
    selection.artistFilterOn = 1;
    selection.artistFilter = "a-c";
    selection.titleFilter = "Best";
    selection.longList = 1;
    Open();
    EXPECT_TRUE(controls.Checked(1001));
    EXPECT_FALSE(controls.Checked(1000));
    EXPECT_TRUE(controls.Checked(kShortListRadio));
    EXPECT_TRUE(controls.Checked(kArtistFilterCheck));
    EXPECT_EQ(controls.Text(kArtistFilterEdit), "a-c");
    EXPECT_FALSE(controls.Checked(kTitleFilterCheck));
    EXPECT_EQ(controls.Text(kTitleFilterEdit), "Best");
    for (int row = 0; row < kCodeRows; ++row) {
        ASSERT_EQ(controls.ItemCount(Code(row)), 27) << row;
        EXPECT_EQ(controls.ItemText(Code(row), 0), "<none>");
        EXPECT_EQ(controls.ItemText(Code(row), 1), "A:Favourite");
        EXPECT_EQ(controls.ItemText(Code(row), 3), "C:Classic");
        EXPECT_EQ(controls.ItemText(Code(row), 26), "Z:");
        EXPECT_EQ(controls.Selection(Code(row)), kNone);
    }
    for (int row = 0; row < kCodeRows - 1; ++row) {
        EXPECT_THAT(controls.lists[Operator(row)].items, ElementsAre("or", "and"));
        EXPECT_EQ(controls.Selection(Operator(row)), -1);
    }
}

struct ExpressionRows {
    std::vector<int> codes;      // the selection of each code row, from the top
    std::vector<int> operators;  // the selection of each operator row (-1 none)
    const char* expression;
};

class ExpressionBuildTest : public PrintSelectionDialogTest,
                            public ::testing::WithParamInterface<ExpressionRows> {};

TEST_P(ExpressionBuildTest, OkBuildsTheExpressionFromTheRows) {
    Open();
    for (size_t row = 0; row < GetParam().codes.size(); ++row) {
        controls.SetSelection(Code(static_cast<int>(row)), GetParam().codes[row]);
    }
    for (size_t row = 0; row < GetParam().operators.size(); ++row) {
        controls.SetSelection(Operator(static_cast<int>(row)), GetParam().operators[row]);
    }
    Click(kOk);
    EXPECT_EQ(selection.codeExpression, GetParam().expression);
    EXPECT_THAT(controls.ended, ElementsAre(kOk));
}

constexpr int kOr = 0;
constexpr int kAnd = 1;

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionBuildTest,
    ::testing::Values(
        ExpressionRows{{}, {}, ""}, ExpressionRows{{1}, {}, "A"},
        ExpressionRows{{1, 2, 3}, {kOr, kAnd}, "A or B and C"},
        ExpressionRows{{1, 2, 3}, {kOr, -1}, "A or B"},
        ExpressionRows{{1, 0, 3}, {kOr, kAnd}, "A or "}, ExpressionRows{{0, 2}, {kAnd}, ""},
        ExpressionRows{{26, 25, 24, 23, 22}, {kAnd, kAnd, kOr, kAnd}, "Z and Y and X or W and V"},
        ExpressionRows{{1, 2, 3, 4, 5}, {kOr, kOr, kOr, kOr}, "A or B or C or D or E"}));

TEST_F(PrintSelectionDialogTest, ACodeComesOnlyAfterAnOperatorAndAnOperatorOnlyBesideACode) {
    Open();
    Pick(Code(1), Letter('B'));  // no operator above yet
    EXPECT_EQ(controls.Selection(Code(1)), kNone);
    Pick(Operator(0), kAnd);  // no code beside it yet
    EXPECT_EQ(controls.Selection(Operator(0)), -1);
    Pick(Code(0), Letter('A'));
    Pick(Operator(0), kAnd);
    EXPECT_EQ(controls.Selection(Operator(0)), kAnd);
    Pick(Code(1), Letter('C'));
    EXPECT_EQ(controls.Selection(Code(1)), Letter('C'));
    Click(kOk);
    EXPECT_EQ(selection.codeExpression, "A and C");
}

TEST_F(PrintSelectionDialogTest, TheControlsChangeTheSelectionAsTheyAreWorked) {
    Open();
    Click(1002);
    EXPECT_EQ(selection.sortOrder, kPrintByPurchaseDate);
    Click(1000);
    EXPECT_EQ(selection.sortOrder, kPrintByArtist);
    Check(kArtistFilterCheck, true);
    Check(kTitleFilterCheck, true);
    EXPECT_EQ(selection.artistFilterOn, 1);
    EXPECT_EQ(selection.titleFilterOn, 1);
    Check(kTitleFilterCheck, false);
    EXPECT_EQ(selection.titleFilterOn, 0);
    Type(kArtistFilterEdit, "Smith,Jones");
    Type(kTitleFilterEdit, std::string(120, 't'));
    EXPECT_EQ(selection.artistFilter, "Smith,Jones");
    EXPECT_EQ(selection.titleFilter, std::string(99, 't'));
    controls.SetChecked(kShortListRadio, false);
    controls.SetChecked(kLongListRadio, true);
    Click(kOk);
    EXPECT_EQ(selection.longList, 1);
}

TEST_F(PrintSelectionDialogTest, CancelKeepsTheChoicesMadeToo) {
    Open();
    Check(kArtistFilterCheck, true);
    Pick(Code(0), Letter('B'));
    controls.SetChecked(kLongListRadio, true);
    Click(kCancel);
    EXPECT_THAT(controls.ended, ElementsAre(kCancel));
    EXPECT_EQ(selection.artistFilterOn, 1);
    EXPECT_EQ(selection.codeExpression, "B");
    EXPECT_EQ(selection.longList, 1);
}

TEST_F(PrintSelectionDialogTest, HelpAsksTheMainWindowAndLeavesTheDialogOpen) {
    Open();
    Click(kPrintSelectionHelp);
    EXPECT_EQ(helpRequests, 1);
    EXPECT_TRUE(controls.ended.empty());
}

}  // namespace
}  // namespace tunedex::testing
