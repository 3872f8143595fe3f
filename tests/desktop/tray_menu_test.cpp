// The tray icon's menu sends the Control menu's commands and greys what that menu greys.

#include <QAction>
#include <QMenu>

#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class TrayMenuTest : public CommandsFixture {
protected:
    void SetUp() override { OpenRecordingCommands(); }

    // Opens the menu as a click on the icon would, and closes it again.
    QList<QAction*> ShownItems() {
        auto* menu = window->findChild<QMenu*>("TrayMenu");
        EXPECT_NE(menu, nullptr);
        menu->popup(QPoint(0, 0));
        LetEventsRun();
        menu->hide();
        QList<QAction*> items;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator()) items << item;
        }
        return items;
    }
    QAction* ItemNamed(const char* text) {
        for (QAction* item : ShownItems()) {
            if (item->text() == QLatin1String(text)) return item;
        }
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }
};

TEST_F(TrayMenuTest, ItemsSendTheirCommandsThroughTheDispatch) {
    InsertDisc(4, true, 2);
    QStringList texts;
    for (QAction* item : ShownItems()) texts << item->text();
    EXPECT_EQ(texts, (QStringList{"P&ause", "S&top", "&Next track", "P&revious track", "&Restore",
                                  "E&xit"}));
    for (const char* text : {"P&ause", "S&top", "&Next track", "P&revious track", "E&xit"}) {
        ItemNamed(text)->trigger();
    }
    state.player.paused = true;
    ItemNamed("&Play")->trigger();  // a paused player is resumed by Play
    const std::vector<ReceivedCommand> expected = {
        {kCmdPause, CommandSource::Window},     {kCmdStop, CommandSource::Window},
        {kCmdNextTrack, CommandSource::Window}, {kCmdPreviousTrack, CommandSource::Window},
        {kCmdExit, CommandSource::Window},      {kCmdPlay, CommandSource::Window}};
    EXPECT_EQ(received, expected);
}

TEST_F(TrayMenuTest, ItemsFollowTheControlMenusRules) {
    struct Case {
        const char* what;
        bool disc;
        bool playing;
        int track;
        bool play, stop, next, previous;
    };
    const Case cases[] = {
        {"no disc", false, false, 1, false, false, false, false},
        {"stopped", true, false, 1, true, false, true, false},
        {"on track 1", true, true, 1, true, true, true, false},
        {"on the last track", true, true, 4, true, true, false, true},
    };
    for (const Case& c : cases) {
        if (c.disc) {
            InsertDisc(4, c.playing, c.track);
        } else {
            state.toc.loaded = false;
        }
        const QList<QAction*> items = ShownItems();
        ASSERT_EQ(items.size(), 6) << c.what;
        EXPECT_EQ(items[0]->isEnabled(), c.play) << c.what;
        EXPECT_EQ(items[1]->isEnabled(), c.stop) << c.what;
        EXPECT_EQ(items[2]->isEnabled(), c.next) << c.what;
        EXPECT_EQ(items[3]->isEnabled(), c.previous) << c.what;
        EXPECT_TRUE(items[4]->isEnabled()) << c.what;  // Restore
        EXPECT_TRUE(items[5]->isEnabled()) << c.what;  // Exit
    }
}

TEST_F(TrayMenuTest, RecordingGreysTheControlsButKeepsRestoreAndExit) {
    // The recording plays the CD itself: the tray must not move or stop it.
    InsertDisc(4, true, 2);
    session->RecordingStarted([] {});
    QStringList enabled;
    for (QAction* item : ShownItems()) {
        if (item->isEnabled()) enabled << item->text();
    }
    EXPECT_EQ(enabled, (QStringList{"&Restore", "E&xit"}));
    session->RecordingEnded();
    EXPECT_TRUE(ItemNamed("&Next track")->isEnabled());
}

}  // namespace
}  // namespace tunedex::testing
