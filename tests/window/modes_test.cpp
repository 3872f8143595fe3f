#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <functional>

#include "tests/window/window_fixture.h"

namespace tunedex::testing {
namespace {

// Counts the events of one type that reach the object it watches.
class EventCounter : public QObject {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the time the filter
    // is installed.
    EventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count_;
        // False lets the event go on to the watched object, so counting does not change what the
        // window does.
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

class ModesTest : public WindowFixture {
protected:
    // The Control menu as the menu bar gives it: seven items, then the track submenu with "1".
    void AddControlMenu() {
        QMenu* control = window->menuBar()->actions()[2]->menu();
        for (const char* text : {"&Play", "P&ause", "S&top", "&Next track", "P&revious track",
                                 "&Fast forward", "R&ewind"}) {
            control->addAction(text);
        }
        QMenu* tracks = control->addMenu("Tra&ck");
        tracks->addAction("1");
    }
    // The window system takes its time on a loaded machine: lets events run until the state is
    // reached, for up to 2 s.
    static void WaitUntil(const std::function<bool()>& reached) {
        for (int wait = 0; wait < 200 && !reached(); ++wait) QTest::qWait(10);
    }
};

TEST_F(ModesTest, NoTitleBarTakesTheCaptionAndMenuAwayAndADoubleClickBringsThemBack) {
    Open();
    AddControlMenu();
    const int clientHeight = window->ClientArea()->height();
    const int outerHeight = window->frameGeometry().height();
    state.settings.titlebar = 1;
    window->ApplyTitleBarMode();
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->menuBar()->isVisible());
    // Qt hides a widget when its window flags change, so the window has to be shown again as part
    // of the switch.
    EXPECT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    // The window keeps its outer place, so the client grows into the frame's and the menu's room.
    EXPECT_EQ(window->ClientArea()->height(), outerHeight);

    QTest::mouseDClick(window->ClientArea(), Qt::LeftButton, {}, QPoint(20, 120));
    EXPECT_EQ(state.settings.titlebar, 0);
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->menuBar()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ClientArea()->height(), clientHeight);
}

TEST_F(ModesTest, ADoubleClickWithTheTitleBarShownChangesNothing) {
    Open();
    // The same double click that brings a missing title bar back must not take a present one away.
    QTest::mouseDClick(window->ClientArea(), Qt::LeftButton, {}, QPoint(20, 120));
    EXPECT_EQ(state.settings.titlebar, 0);
    EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST_F(ModesTest, TopmostFollowsTheSettingAndKeepsThePlace) {
    Open();
    const QRect frame = window->frameGeometry();
    state.settings.on_top = 1;
    window->ApplyTopmost();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    // Changing the flags can make the window system place the window anew; pending moves have to
    // arrive before the frame is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frameGeometry(), frame);
    state.settings.on_top = 0;
    window->ApplyTopmost();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ModesTest, StartUpCanApplyTheModesBeforeTheFirstShow) {
    state.settings.on_top = 1;
    state.settings.titlebar = 1;
    window = std::make_unique<MainWindow>(state);
    window->KillPollTimer();
    // Applying the flag to a window not yet shown must not show it, which the next check confirms.
    window->ApplyTopmost();
    EXPECT_FALSE(window->isVisible());
    // A window manager that is still framing a new window loses it when it is hidden and shown
    // again at once, so the window comes up without its title bar in one go.
    int hidden = 0;
    EventCounter counter(QEvent::Hide, hidden);
    window->installEventFilter(&counter);
    window->ShowAtStart();
    // ShowAtStart() must already have left the title bar off: a change of flags on the shown
    // window at this point would send a Hide and raise the count.
    window->ApplyTitleBarMode();
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->menuBar()->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    window->removeEventFilter(&counter);
}

// The stored place is the frame's corner, so a window put back where it was does not creep
// by its frame at every start.
TEST_F(ModesTest, StartUpPutsTheFrameAtTheStoredPlace) {
    state.settings.XPosition = 30;
    state.settings.YPosition = 40;
    window = std::make_unique<MainWindow>(state);
    window->KillPollTimer();
    window->ApplyTopmost();
    window->ShowAtStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Without a frame both rectangles would coincide, and the test could not tell the frame's
    // corner from the client's.
    ASSERT_GT(window->geometry().top(), window->frameGeometry().top());  // it has a frame
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(30, 40));
}

TEST_F(ModesTest, WithoutASystemTrayAHiddenIconWindowStaysMinimized) {
    // The case needs a desktop without a tray, so it stops here where one is present.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    state.settings.hide = 1;
    Open();
    window->showMinimized();
    QTest::qWait(10);
    EXPECT_TRUE(window->isMinimized());
    // Qt counts a minimized window as visible; false here would mean that it had been hidden
    // altogether.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ModesTest, TheWidthIsFixedAndTheStoredHeightIsTheOuterHeight) {
    state.settings.YSize = 500;
    Open();
    WaitUntil([&] { return window->frameGeometry().height() == 500; });
    EXPECT_EQ(window->minimumWidth(), MainWindow::kClientWidth);
    EXPECT_EQ(window->maximumWidth(), MainWindow::kClientWidth);
    EXPECT_EQ(window->frameGeometry().height(), 500);
}

TEST_F(ModesTest, AWindowStartedMinimizedComesBackWithTheStoredHeight) {
    state.settings.YSize = 500;
    state.settings.minimized = 1;
    window = std::make_unique<MainWindow>(state);
    window->KillPollTimer();
    window->ShowAtStart();
    WaitUntil([&] { return window->isMinimized(); });
    // Makes sure the window really was minimized, since otherwise showNormal() would restore
    // nothing and the height check would prove little.
    ASSERT_TRUE(window->isMinimized());
    window->showNormal();
    WaitUntil([&] { return !window->isMinimized() && window->frameGeometry().height() == 500; });
    EXPECT_EQ(window->frameGeometry().height(), 500);
}

}  // namespace
}  // namespace tunedex::testing
