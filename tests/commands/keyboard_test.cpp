#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "app/window/record_controls.h"
#include "catalog/record/record_fields_view.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

const QKeySequence kTab(Qt::Key_Tab);
const QKeySequence kBackTab(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));

class KeyboardTest : public CommandsFixture {
protected:
    // A disc of `tracks` tracks in a window that shows `rows` grid rows.
    void Start(int tracks, int rows) {
        OpenRecordingCommands();
        ShowGridRows(rows);
        InsertDisc(tracks, false);
    }
    void FocusOn(int id) {
        window->Form().Control(id)->setFocus();
        LetEventsRun();
        ASSERT_EQ(FocusedId(), id);
    }
    // The controls Tab (or Shift+Tab) reaches, pressed `count` times from `from`.
    std::vector<int> Walk(int from, const QKeySequence& key, int count) {
        FocusOn(from);
        std::vector<int> reached;
        for (int i = 0; i < count; ++i) {
            Press(key);
            reached.push_back(FocusedId());
        }
        return reached;
    }
    QLineEdit* Edit(int id) const { return static_cast<QLineEdit*>(window->Form().Control(id)); }
};

TEST_F(KeyboardTest, TabOnAThreeTrackDiscGoesThroughTheFieldsInUseAndRound) {
    Start(3, 10);
    EXPECT_EQ(Walk(101, kTab, 9), (std::vector<int>{200, 201, 202, 103, 102, 104, 100, 101, 200}));
}

TEST_F(KeyboardTest, TabOnAThirtyTrackDiscReachesTheScrollBar) {
    Start(30, 10);
    const std::vector<int> reached = Walk(101, kTab, 23);
    std::vector<int> expected;
    for (int id = 200; id < 220; ++id) expected.push_back(id);
    expected.insert(expected.end(), {300, 103, 102});
    EXPECT_EQ(reached, expected);
}

TEST_F(KeyboardTest, ShiftTabFromTheCategoryGoesToTheScrollBarWhenItIsInUse) {
    Start(30, 10);
    EXPECT_EQ(Walk(103, kBackTab, 3), (std::vector<int>{300, 219, 218}));
}

TEST_F(KeyboardTest, ShiftTabFromTheCategoryGoesToTheLastTrackWithoutScrollBar) {
    Start(3, 10);
    EXPECT_EQ(Walk(103, kBackTab, 3), (std::vector<int>{202, 201, 200}));
}

TEST_F(KeyboardTest, TabSelectsTheNextFieldsTextAndPutsTheCaretOfTheLastAtItsStart) {
    Start(3, 10);
    Edit(100)->setText("Miles Davis");
    Edit(101)->setText("Kind of Blue");
    FocusOn(100);
    Edit(100)->selectAll();
    Press(kTab);
    ASSERT_EQ(FocusedId(), 101);
    EXPECT_EQ(Edit(101)->selectedText(), "Kind of Blue");
    EXPECT_FALSE(Edit(100)->hasSelectedText());
    EXPECT_EQ(Edit(100)->cursorPosition(), 0);
    EXPECT_EQ(Edit(100)->text(), "Miles Davis");
}

TEST_F(KeyboardTest, TabWhileTheWindowItselfHasTheFocusGoesToTheArtist) {
    Start(3, 10);
    window->setFocus();
    LetEventsRun();
    ASSERT_EQ(FocusedId(), 0);
    Press(kTab);
    EXPECT_EQ(FocusedId(), kArtistField);
}

TEST_F(KeyboardTest, CtrlEndOnThirtyTracksWithTenRowsShowsAndFocusesTrackThirty) {
    Start(30, 10);
    FocusOn(kTitleField);
    Press(QKeySequence("Ctrl+End"));
    EXPECT_EQ(window->Form().Grid().scrollRow, 5);
    EXPECT_EQ(FocusedId(), 219);
    EXPECT_EQ(window->Form().TrackShownInField(219), 30);
    Press(QKeySequence("Ctrl+Home"));
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    EXPECT_EQ(FocusedId(), 200);
}

TEST_F(KeyboardTest, PageKeysScrollTheGridByAPageAndKeepTheFocus) {
    Start(41, 10);
    FocusOn(205);
    Press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(window->Form().Grid().scrollRow, 10);
    Press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(window->Form().Grid().scrollRow, 11);
    Press(QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(window->Form().Grid().scrollRow, 1);
    EXPECT_EQ(FocusedId(), 205);
    EXPECT_EQ(window->Form().TrackShownInField(200), 3);
}

// The bar pages the grid itself when it has the focus; the page key must not page it twice.
TEST_F(KeyboardTest, PageKeysOnTheFocusedScrollBarScrollOnePage) {
    Start(41, 10);
    FocusOn(kGridScrollBar);
    Press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(window->Form().Grid().scrollRow, 10);
    Press(QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    EXPECT_EQ(FocusedId(), kGridScrollBar);
}

TEST_F(KeyboardTest, HomeAndEndWithoutCtrlMoveTheCaretOnly) {
    Start(30, 10);
    Edit(101)->setText("Kind of Blue");
    FocusOn(101);
    Press(QKeySequence(Qt::Key_Home));
    EXPECT_EQ(Edit(101)->cursorPosition(), 0);
    Press(QKeySequence(Qt::Key_End));
    EXPECT_EQ(Edit(101)->cursorPosition(), 12);
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    EXPECT_EQ(FocusedId(), 101);
}

TEST_F(KeyboardTest, InTheCodesFieldOnlyTabMoves) {
    Start(30, 10);
    FocusOn(kCodesField);
    Press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    Press(kTab);
    EXPECT_EQ(FocusedId(), kArtistField);
}

TEST_F(KeyboardTest, ADoubleClickInTheCodesFieldAsksForTheCodeSelection) {
    Start(3, 10);
    QTest::mouseDClick(window->Form().Control(kCodesField), Qt::LeftButton);
    LetEventsRun();
    EXPECT_EQ(std::count(received.begin(), received.end(),
                         ReceivedCommand{kCmdSelectCodes, CommandSource::Window}),
              1);
    received.clear();
    QTest::mouseDClick(window->Form().Control(kTitleField), Qt::LeftButton);
    LetEventsRun();
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace tunedex::testing
