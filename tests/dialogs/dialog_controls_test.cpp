#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <utility>
#include <vector>

#include "platform/dialogs/dialog_builder.h"
#include "tests/dialogs/dialog_fixture.h"

namespace tunedex::testing {
namespace {

enum : int {
    kText = 100,
    kEdit = 101,
    kCheck = 102,
    kRadio = 103,
    kGroup = 104,
    kList = 105,
    kCombo = 106,
    kScroll = 107,
    kButton = 108,
    kMissing = 999,
};

constexpr ControlTemplate kControls[] = {
    {kText, ControlKind::TextRight, "Label", {4, 4, 60, 8}},
    {kEdit, ControlKind::Edit, "typed", {4, 14, 60, 12}},
    {kCheck, ControlKind::CheckBox, "Check", {4, 28, 60, 10}},
    {kRadio, ControlKind::RadioButton, "Radio", {4, 40, 60, 10}, kControlDisabled},
    {kGroup, ControlKind::GroupBox, "Group", {70, 4, 80, 50}},
    {kList, ControlKind::ListBox, "", {4, 54, 60, 40}, kControlExtendedSelection},
    {kCombo, ControlKind::ComboBox, "", {70, 60, 60, 40}},
    {kScroll, ControlKind::ScrollBar, "", {140, 60, 8, 40}, kControlVertical},
    {kButton, ControlKind::PushButton, "Push", {70, 80, 40, 14}},
};

constexpr DialogTemplate kDialog{
    "DLG_CONTROLS", "Controls", {0, 0, 160, 100}, {"DejaVu Sans", 8}, kControls};

class DialogControlsTest : public DialogTest {
protected:
    // Records every notice and takes it, so no button ends the dialog.
    DialogHandler RecordingHandler() {
        DialogHandler handler;
        handler.command = [this](DialogControls&, int id, ControlNotice notice) {
            notices.emplace_back(id, notice);
            return true;
        };
        return handler;
    }

    std::vector<std::pair<int, ControlNotice>> notices;
    std::unique_ptr<QDialog> dialog = BuildDialog(kDialog, nullptr, RecordingHandler());
    DialogControls controls{*dialog};
};

class ControlTexts : public DialogControlsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ControlTexts, ReadBackWhatWasSetInWindows1252) {
    controls.SetText(GetParam(), "Na\xefve & co");
    EXPECT_EQ(controls.Text(GetParam()), "Na\xefve & co");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlTexts,
                         ::testing::Values(kText, kEdit, kCheck, kRadio, kGroup, kButton));

TEST_F(DialogControlsTest, TemplateTextsAndStylesAreThere) {
    EXPECT_EQ(controls.Text(kText), "Label");
    EXPECT_EQ(controls.Text(kEdit), "typed");
    EXPECT_TRUE(controls.Enabled(kCheck));
    EXPECT_FALSE(controls.Enabled(kRadio));
    EXPECT_EQ(dialog->findChild<QListWidget*>("list105")->selectionMode(),
              QAbstractItemView::ExtendedSelection);
}

TEST_F(DialogControlsTest, CheckAndEnable) {
    EXPECT_FALSE(controls.Checked(kCheck));
    controls.SetChecked(kCheck, true);
    EXPECT_TRUE(controls.Checked(kCheck));
    controls.Enable(kRadio, true);
    EXPECT_TRUE(controls.Enabled(kRadio));
    controls.Enable(kCheck, false);
    EXPECT_FALSE(controls.Enabled(kCheck));
    // A push button cannot be checked.
    controls.SetChecked(kButton, true);
    EXPECT_FALSE(controls.Checked(kButton));
}

class ItemControls : public DialogControlsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ItemControls, ItemsAndTheSelection) {
    const int id = GetParam();
    controls.AddItem(id, "1\tOne");
    controls.AddItem(id, "2\tTw\xf6");
    controls.AddItem(id, "3\tThree");
    EXPECT_EQ(controls.ItemCount(id), 3);
    EXPECT_EQ(controls.ItemText(id, 1), "2\tTw\xf6");
    EXPECT_EQ(controls.ItemText(id, 3), "");
    controls.SetSelection(id, 2);
    EXPECT_EQ(controls.Selection(id), 2);
    controls.SetSelection(id, -1);
    EXPECT_EQ(controls.Selection(id), -1);
    controls.ClearItems(id);
    EXPECT_EQ(controls.ItemCount(id), 0);
    EXPECT_EQ(controls.Selection(id), -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemControls, ::testing::Values(kList, kCombo));

TEST_F(DialogControlsTest, SeveralItemsSelectedInAnExtendedList) {
    for (const char* text : {"a", "b", "c", "d"}) controls.AddItem(kList, text);
    auto* list = dialog->findChild<QListWidget*>("list105");
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    EXPECT_EQ(controls.SelectedItems(kList), (std::vector<int>{1, 3}));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), std::make_pair(int{kList}, ControlNotice::SelectionChanged));
}

TEST_F(DialogControlsTest, ScrollBarRangeAndValue) {
    controls.SetRange(kScroll, 0, 15);
    controls.SetValue(kScroll, 20);
    EXPECT_EQ(controls.Value(kScroll), 15);
    controls.SetValue(kScroll, 4);
    EXPECT_EQ(controls.Value(kScroll), 4);
    EXPECT_EQ(notices.back(), std::make_pair(int{kScroll}, ControlNotice::Changed));
}

TEST_F(DialogControlsTest, ClicksAndTypingReachTheHandler) {
    dialog->show();
    QTest::mouseClick(dialog->findChild<QCheckBox*>("check102"), Qt::LeftButton);
    QTest::keyClicks(dialog->findChild<QWidget*>("edit101"), "x");
    EXPECT_TRUE(controls.Checked(kCheck));
    EXPECT_EQ(notices, (std::vector<std::pair<int, ControlNotice>>{
                           {kCheck, ControlNotice::Clicked}, {kEdit, ControlNotice::Changed}}));
}

TEST_F(DialogControlsTest, AControlTheDialogLacksReadsEmptyAndIgnoresChanges) {
    controls.SetText(kMissing, "x");
    controls.AddItem(kMissing, "x");
    controls.SetChecked(kMissing, true);
    EXPECT_EQ(controls.Text(kMissing), "");
    EXPECT_EQ(controls.ItemCount(kMissing), 0);
    EXPECT_EQ(controls.Selection(kMissing), -1);
    EXPECT_FALSE(controls.Checked(kMissing));
    EXPECT_FALSE(controls.Enabled(kMissing));
}

}  // namespace
}  // namespace tunedex::testing
