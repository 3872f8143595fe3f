#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <ostream>

#include "app/window/codes_edit.h"
#include "app/window/exit_dialog.h"
#include "tests/window/window_fixture.h"

namespace tunedex::testing {
namespace {

class FieldsTest : public WindowFixture {
protected:
    void SetUp() override {
        state.settings.Category[0] = "Rock";
        state.settings.Category[1] = "Jazz";
        Open();
        LoadDisc(5);
    }
    QLineEdit* Field(int id) const { return qobject_cast<QLineEdit*>(window->Control(id)); }
};

TEST_F(FieldsTest, ControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(window->Control(103)->geometry(), QRect(83, 177, 140, 24));
    EXPECT_EQ(window->Control(102)->geometry(), QRect(335, 177, 75, 24));
    EXPECT_EQ(window->Control(104)->geometry(), QRect(498, 177, 77, 24));
    EXPECT_EQ(window->Control(100)->geometry(), QRect(50, 207, 240, 24));
    EXPECT_EQ(window->Control(101)->geometry(), QRect(335, 207, 240, 24));
    EXPECT_EQ(window->Control(203)->geometry(), QRect(335, 265, 197, 24));
    EXPECT_EQ(window->Control(3003)->geometry(), QRect(536, 265, 39, 24));
    EXPECT_EQ(window->Control(300)->x(), 579);
    EXPECT_EQ(Field(100)->maxLength(), 50);
    EXPECT_EQ(Field(102)->maxLength(), 10);
    EXPECT_EQ(Field(104)->maxLength(), 5);
    EXPECT_EQ(Field(239)->maxLength(), 50);
}

TEST_F(FieldsTest, ControlsAreMadeInKeyboardOrder) {
    std::vector<int> order;
    for (QObject* child : window->ClientArea()->children()) {
        if (const int id = RecordControls::IdOf(child)) order.push_back(id);
    }
    ASSERT_EQ(order.size(), 86u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 9),
              (std::vector<int>{103, 102, 104, 100, 101, 200, 3000, 201, 3001}));
    EXPECT_EQ(order.back(), 300);
}

TEST_F(FieldsTest, TheCategoryListHoldsTheCategoriesUpToTheFirstEmptySlot) {
    auto* list = qobject_cast<QComboBox*>(window->Control(103));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "Jazz");
    window->SelectCategory("Jazz");
    EXPECT_EQ(window->SelectedCategory(), "Jazz");
}

TEST_F(FieldsTest, TypingInAFieldSendsItsNumber) {
    QSignalSpy spy(window.get(), &MainWindow::commandIssued);
    QTest::keyClicks(Field(100), "A");
    QTest::keyClicks(Field(203), "b");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 100);
    EXPECT_EQ(spy[1][0].toInt(), 203);
    EXPECT_EQ(window->FieldText(203), "b");
}

TEST_F(FieldsTest, SettingAFieldDoesNotSendItsNumber) {
    QSignalSpy spy(window.get(), &MainWindow::commandIssued);
    window->SetFieldText(100, "Artist \xe9");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(window->FieldText(100), "Artist \xe9");
}

struct CodesCase {
    friend void PrintTo(const CodesCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }
    const char* typed;
    const char* shown;
};

class CodesField : public FieldsTest, public ::testing::WithParamInterface<CodesCase> {};

TEST_P(CodesField, KeepsAtMostFiveDifferentLettersInUpperCase) {
    QTest::keyClicks(Field(104), GetParam().typed);
    EXPECT_EQ(Field(104)->text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Typing, CodesField,
                         ::testing::Values(CodesCase{"abc", "ABC"}, CodesCase{"aAbB", "AB"},
                                           CodesCase{"a1b-c ", "ABC"},
                                           CodesCase{"abcdefg", "ABCDE"}, CodesCase{"zyx", "ZYX"}));

TEST_F(FieldsTest, BackspaceStillWorksInTheCodesField) {
    QTest::keyClicks(Field(104), "ab");
    QTest::keyClick(Field(104), Qt::Key_Backspace);
    QTest::keyClicks(Field(104), "b");
    EXPECT_EQ(Field(104)->text(), "AB");
}

struct ExitCase {
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.button; }
    const char* button;
    int result;
    int exitAction;
};

class ExitDialog : public WindowFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitDialog, EachButtonGivesItsExitAction) {
    const char* button = GetParam().button;
    QTimer::singleShot(0, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Tunedex");
        if (std::string(button) == "Esc") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->findChild<QPushButton*>(button)->click();
        }
    });
    const int result = RunExitDialog(nullptr);
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(ExitActionOfButton(result), GetParam().exitAction);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitDialog,
                         ::testing::Values(ExitCase{"button1", 1, 0},
                                           ExitCase{"button1002", 1002, 2},
                                           ExitCase{"button1003", 1003, 3},
                                           ExitCase{"button2", 2, -1}, ExitCase{"Esc", 2, -1}));

}  // namespace
}  // namespace tunedex::testing
