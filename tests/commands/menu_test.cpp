#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

std::vector<std::string> Texts(const QList<QAction*>& actions) {
    std::vector<std::string> texts;
    for (const QAction* action : actions) {
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return texts;
}

struct MenuCase {
    const char* title;
    std::vector<std::string> items;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.title;
}

class MenuTextTest : public CommandsFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTextTest, HoldsTheItemsInOrder) {
    OpenRecordingCommands();
    const MenuCase& c = GetParam();
    QMenu* menu = Menu(c.title);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(menu->actions()), c.items);
}

INSTANTIATE_TEST_SUITE_P(
    TunedexMenu, MenuTextTest,
    ::testing::Values(MenuCase{"&File",
                               {"&Open catalog...\tCtrl+O", "&Save current record\tCtrl+S",
                                "Save catalog &as...", "&Import catalog...", "Load &disc image...",
                                "Disc i&nformation...", "Expor&t catalog...",
                                "Add discs from C&UE sheets...",
                                "-", "&Print current record...\tCtrl+P",
                                "Print selected records...\tCtrl+Shift+P", "Print &case inserts...",
                                "-", "E&xit\tAlt+F4"}},
                      MenuCase{"&Edit",
                               {"C&odes...\tCtrl+M", "C&hange codes...\tCtrl+H",
                                "&Categories...\tCtrl+C", "-", "&Records...\tCtrl+D",
                                "Collection h&ealth...", "-",
                                "&Look up disc online...", "Look up disc in CD&DB...",
                                "&More about the disc...", "&Fetch cover art"}},
                      MenuCase{
                          "&Control",
                          {"&Play\tF2", "P&ause\tF3", "S&top\tF4", "&Next track\tF5",
                           "P&revious track\tF6", "&Fast forward\tF7", "R&ewind\tF8", "Tra&ck",
                           "E&ject\tCtrl+E", "Recor&d...\tCtrl+R", "-", "Lap/Remain\tCtrl+L",
                           "&Shuffle\tF9", "Pr&ogram...\tF10", "Repeat\tCtrl+A", "&Intro\tCtrl+I"}},
                      MenuCase{"&Options",
                               {"&Options...\tCtrl+F10", "&Start Options...\tCtrl+F9",
                                "Set &Volume...\tCtrl+V", "-", "No Title Bar"}},
                      MenuCase{"&Help", {"&About...", "-", "&Help\tF1"}}));

TEST_F(CommandsFixture, TheBarHasFiveMenusWithControlThirdAndHelpLast) {
    OpenRecordingCommands();
    const QList<QAction*> entries = window->menuBar()->actions();
    std::vector<std::string> menus;
    for (const QAction* entry : entries) {
        if (entry->menu()) menus.push_back(entry->text().toStdString());
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Edit", "&Control", "&Options", "&Help"}));
    EXPECT_EQ(entries[2]->text(), "&Control");
    // The separator in front of Help is what right-aligns it in styles that do that.
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries[entries.size() - 2]->isSeparator());
}

TEST_F(CommandsFixture, ChoosingAnItemSendsItsCommand) {
    OpenRecordingCommands();
    InsertDisc(3, true, 2);
    Item(Menu("&Control"), "R&ewind\tF8")->trigger();
    Item(Menu("&Options"), "No Title Bar")->trigger();
    Item(Menu("&Help"), "&Help\tF1")->trigger();
    EXPECT_EQ(received, (std::vector<ReceivedCommand>{{112, CommandSource::Menu},
                                                      {143, CommandSource::Menu},
                                                      {1061, CommandSource::Menu}}));
}

TEST_F(CommandsFixture, WithoutADiscOnlyEjectIsAvailableInTheControlMenu) {
    OpenRecordingCommands();
    QMenu* control = Menu("&Control");
    EXPECT_TRUE(control->menuAction()->isEnabled());
    EXPECT_FALSE(Item(control, "&Play\tF2")->isEnabled());
    EXPECT_FALSE(Item(control, "Recor&d...\tCtrl+R")->isEnabled());
    EXPECT_TRUE(Item(control, "E&ject\tCtrl+E")->isEnabled());
    InsertDisc(3, false);
    EXPECT_TRUE(Item(control, "&Play\tF2")->isEnabled());
    EXPECT_TRUE(Item(control, "Recor&d...\tCtrl+R")->isEnabled());
}

TEST_F(CommandsFixture, OpeningTheControlMenuGreysAndChecksItsItems) {
    OpenRecordingCommands();
    InsertDisc(3, true, 1);
    state.player.paused = true;
    QMenu* control = Menu("&Control");
    emit control->aboutToShow();
    QAction* pause = Item(control, "P&ause\tF3");
    EXPECT_TRUE(pause->isEnabled());
    EXPECT_TRUE(pause->isChecked());
    EXPECT_FALSE(Item(control, "P&revious track\tF6")->isEnabled());
    EXPECT_TRUE(Item(control, "&Next track\tF5")->isEnabled());

    state.player.active = false;
    state.player.paused = false;
    emit control->aboutToShow();
    EXPECT_FALSE(pause->isChecked());
    // No empty check box beside Pause while not paused.
    EXPECT_FALSE(pause->isCheckable());
    for (const char* item : {"P&ause\tF3", "S&top\tF4", "&Fast forward\tF7", "R&ewind\tF8"}) {
        EXPECT_FALSE(Item(control, item)->isEnabled()) << item;
    }
    EXPECT_TRUE(Item(control, "&Play\tF2")->isEnabled());
}

TEST_F(CommandsFixture, OpeningTheFileMenuGreysSaveWithoutADisc) {
    OpenRecordingCommands();
    QMenu* file = Menu("&File");
    emit file->aboutToShow();
    EXPECT_FALSE(Item(file, "&Save current record\tCtrl+S")->isEnabled());
    InsertDisc(3, false);
    emit file->aboutToShow();
    EXPECT_TRUE(Item(file, "&Save current record\tCtrl+S")->isEnabled());
}

TEST_F(CommandsFixture, TheTrackSubmenuSendsTheTrackCommands) {
    OpenRecordingCommands();
    InsertDisc(12, false);
    QMenu* tracks = Item(Menu("&Control"), "Tra&ck")->menu();
    ASSERT_NE(tracks, nullptr);
    std::vector<std::string> expected;
    for (int t = 1; t <= 12; ++t) expected.push_back(std::to_string(t));
    EXPECT_EQ(Texts(tracks->actions()), expected);
    Item(tracks, "1")->trigger();
    Item(tracks, "12")->trigger();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].command, 5001);
    EXPECT_EQ(received[1].command, 5012);
}

TEST_F(CommandsFixture, TheTrackSubmenuIsGreyedWithoutADiscAndListsTheDiscsTracks) {
    OpenRecordingCommands();
    QAction* entry = Item(Menu("&Control"), "Tra&ck");
    EXPECT_FALSE(entry->isEnabled());
    InsertDisc(12, false);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->menu()->actions().size(), 12);
    InsertDisc(3, false);
    EXPECT_EQ(Texts(entry->menu()->actions()), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CommandsFixture, ANinetyNineTrackMenuFitsOnTheScreen) {
    OpenRecordingCommands();
    InsertDisc(99, false);
    QMenu* tracks = Item(Menu("&Control"), "Tra&ck")->menu();
    ASSERT_EQ(tracks->actions().size(), 99);
    tracks->popup(QPoint(0, 0));
    const QRect screen = tracks->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(tracks->geometry())) << tracks->geometry().height();
    EXPECT_TRUE(tracks->rect().contains(tracks->actionGeometry(tracks->actions().last())));
    tracks->hide();
}

}  // namespace
}  // namespace tunedex::testing
