/*
 * Drives a real main window and checks what it paints, signals and puts in its title. Display
 * tests write into the shared state, repaint the client area and look for named bitmaps at fixed
 * pixel positions. Input tests send mouse, drag or accessibility events and read the window's
 * commandIssued or fileDropped signals from a QSignalSpy, which has to exist before the event is
 * sent because it records only what comes after it. Tables of cases feed the parameterized tests.
 * The window is normally opened in SetUp, but the caption test opens it in its own body, after
 * choosing a setting.
 */
#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <fstream>
#include <QSignalSpy>
#include <QTest>

#include "app/window/bitmaps.h"
#include "tests/window/window_fixture.h"

namespace tunedex::testing {
namespace {

// Bitmaps expected at places of the display, as (name, x, y).
using Places = std::vector<std::tuple<const char*, int, int>>;

class PanelTest : public WindowFixture {
protected:
    void SetUp() override { Open(); }

    // A wrong place is reported with its bitmap and position and the loop goes on, so one run
    // lists every misplaced bitmap of a case.
    void ExpectShown(const Places& places) const {
        for (const auto& [bitmap, x, y] : places) {
            EXPECT_TRUE(ShowsBitmap(bitmap, x, y)) << bitmap << " at " << x << ", " << y;
        }
    }

    // Times are in milliseconds. The track field is text because it also shows half-finished
    // entries such as "1-" and "1 ". In Qt, repaint paints before it returns, where update would
    // only queue the paint, so the caller can check the bitmaps straight away.
    void Show(int32_t totalMs, int32_t trackMs, const std::string& trackField) {
        state.player.panel.totalTimeMs = totalMs;
        state.player.trackTime = trackMs;
        state.player.panel.trackField = trackField;
        window->ClientArea()->repaint();
    }
};

// Bitmaps expected at places of the display, as (name, x, y).
using Places = std::vector<std::tuple<const char*, int, int>>;

// The table below fills the members by position, so their order matters. GoogleTest calls PrintTo
// to show the case by its name in a failure instead of as raw bytes.
struct DigitCase {
    const char* name;
    friend void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }
    int32_t totalMs;
    int32_t trackMs;
    const char* trackField;
    Places shown;
};

class PanelDigits : public PanelTest, public ::testing::WithParamInterface<DigitCase> {};

// Digits advance 17, the colon 8; the minus and the blank advance 8 though 15 wide.
TEST_P(PanelDigits, LandAtTheirPlacesWithTheirAdvances) {
    Show(GetParam().totalMs, GetParam().trackMs, GetParam().trackField);
    ExpectShown(GetParam().shown);
}

// 754000 ms reads 12:34: from x 340 the minute digits take 17 each, the colon stands at 374 and
// takes 8, and the seconds follow at 382 and 399. For 123:05 the left edge stays at 340 and the
// third digit pushes the colon to 391. The track time starts at 220 in the same way, 247000 ms
// giving 04:07, and the track field starts at 130. The case names end up in the test names, so
// they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Values, PanelDigits,
    ::testing::Values(
        DigitCase{"TotalTime",
                  12 * 60000 + 34000,
                  0,
                  "00",
                  {{"ZAHL1", 340, 20},
                   {"ZAHL2", 357, 20},
                   {"ZAHLDOPPEL", 374, 20},
                   {"ZAHL3", 382, 20},
                   {"ZAHL4", 399, 20}}},
        DigitCase{"ThreeMinuteDigits",
                  123 * 60000 + 5000,
                  0,
                  "00",
                  {{"ZAHL1", 340, 20},
                   {"ZAHL2", 357, 20},
                   {"ZAHL3", 374, 20},
                   {"ZAHLDOPPEL", 391, 20},
                   {"ZAHL0", 399, 20},
                   {"ZAHL5", 416, 20}}},
        DigitCase{"TrackTimeAndNumber",
                  0,
                  4 * 60000 + 7000,
                  "03",
                  {{"ZAHL0", 220, 20},
                   {"ZAHL4", 237, 20},
                   {"ZAHLDOPPEL", 254, 20},
                   {"ZAHL7", 279, 20},
                   {"ZAHL0", 130, 20},
                   {"ZAHL3", 147, 20}}},
        DigitCase{"TensEntryWithMinus", 0, 0, "1-", {{"ZAHL1", 130, 20}, {"ZAHLMINUS", 147, 20}}},
        DigitCase{"TensEntryBlinkedOff", 0, 0, "1 ", {{"ZAHL1", 130, 20}, {"ZAHLLEER", 147, 20}}}),
    [](const ::testing::TestParamInfo<DigitCase>& param) { return std::string(param.param.name); });

struct LampCase {
    const char* name;
    friend void PrintTo(const LampCase& c, std::ostream* os) { *os << c.name; }
    Indicators lamps;
    Places shown;
};

class PanelLamps : public PanelTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(PanelLamps, AreLitOrDarkByState) {
    state.player.panel.indicators = GetParam().lamps;
    window->ClientArea()->repaint();
    ExpectShown(GetParam().shown);
}

// Indicators is filled by position, so reordering its members could light other lamps here without
// a compile error. LAP and REM work as a pair: with one lit at x 185 the other is dark, and the
// lit one is expected again at x 305.
INSTANTIATE_TEST_SUITE_P(
    States, PanelLamps,
    ::testing::Values(LampCase{"Stopped",
                               Indicators{},
                               {{"LAP_AN", 185, 31},
                                {"LAP_AN", 305, 31},
                                {"REM_AUS", 185, 39},
                                {"SHUF_AUS", 375, 54},
                                {"PROG_AUS", 325, 54},
                                {"REPE_AUS", 282, 54},
                                {"PAUSE_AUS", 240, 54},
                                {"INTRO_AUS", 200, 54}}},
                      LampCase{"ShufflePausedRemain",
                               Indicators{true, false, false, true, false, false},
                               {{"LAP_AUS", 185, 31},
                                {"REM_AN", 185, 39},
                                {"REM_AN", 305, 39},
                                {"SHUF_AN", 375, 54},
                                {"PAUSE_AN", 240, 54},
                                {"PROG_AUS", 325, 54}}},
                      LampCase{"ProgramRepeatIntro",
                               Indicators{false, true, true, false, true, true},
                               {{"PROG_AN", 325, 54},
                                {"REPE_AN", 282, 54},
                                {"INTRO_AN", 200, 54},
                                {"SHUF_AUS", 375, 54}}}),
    [](const ::testing::TestParamInfo<LampCase>& param) { return std::string(param.param.name); });

TEST_F(PanelTest, NextTracksStripBlanksWhatIsNotThere) {
    // Entry i has its tens at 92 + 33 * i and its units 11 further right. So 12 fills 92 and 103,
    // 5 leaves the tens at 125 blank, 0 blanks both places, and the 99 in the last entry lands at
    // 389 and 400.
    state.player.panel.upcomingTracks = {12, 5, 0, 0, 0, 0, 0, 0, 0, 99};
    window->ClientArea()->repaint();
    ExpectShown({{"MZAHL1", 92, 70},
                 {"MZAHL2", 103, 70},
                 {"MLEER", 125, 70},
                 {"MZAHL5", 136, 70},
                 {"MLEER", 158, 70},
                 {"MLEER", 169, 70},
                 {"MZAHL9", 92 + 33 * 9, 70},
                 {"MZAHL9", 103 + 33 * 9, 70}});
}

// A screen reader finds the buttons by name, presses them, and reads the display's value.
TEST_F(PanelTest, TheButtonsAndTheDisplayAreThereForScreenReaders) {
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(window->ClientArea());
    ASSERT_NE(panel, nullptr);
    // The display is child 0 and the buttons follow it, hence the 1 + n below. The check stops the
    // test before it asks for a child that is not there.
    ASSERT_GE(panel->childCount(), 37);
    QAccessibleInterface* display = panel->child(0);
    EXPECT_EQ(display->text(QAccessible::Name), "LED display");
    EXPECT_EQ(display->text(QAccessible::Value), "No disc");
    LoadDisc(3);
    // The total fits tracks of 3:01, 3:02 and 3:03, which add up to 9:06.
    EXPECT_EQ(display->text(QAccessible::Value), "Stopped, 3 tracks, 9:06");
    QAccessibleInterface* play = panel->child(1 + 5);
    EXPECT_EQ(play->role(), QAccessible::Button);
    EXPECT_EQ(play->text(QAccessible::Name), "Play");
    EXPECT_EQ(play->rect().size(), QSize(100, 30));
    QSignalSpy commands(window.get(), &MainWindow::commandIssued);
    // Pressing through the accessibility interface must send the same command, 106, as a mouse
    // click on Play.
    play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), 106);
    EXPECT_EQ(panel->child(1 + 29)->text(QAccessible::Name), "Track key +10");
}

// What the file manager drops: a catalog file is handed on, a file the program cannot use is
// refused while it is dragged.
TEST_F(PanelTest, ADroppedCatalogOrImageIsHandedOnAndOtherFilesAreRefused) {
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before it is dragged.
    std::ofstream(folder / "other.st") << "x";
    std::ofstream(folder / "notes.txt") << "x";
    QSignalSpy drops(window.get(), &MainWindow::fileDropped);
    for (const char* name : {"notes.txt", "other.st"}) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / name).string()))});
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), std::string(name) == "other.st") << name;
        // The drop is sent even for the file whose drag was refused, so the single signal expected
        // below also shows that the drop handler turns notes.txt down by itself.
        QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &drop);
    }
    ASSERT_EQ(drops.count(), 1);
    const auto dropped = drops[0][0].value<DroppedFile>();
    EXPECT_EQ(dropped.kind, DroppedKind::Catalog);
    EXPECT_EQ(dropped.path, folder / "other.st");
}

TEST_F(PanelTest, EveryButtonShowsItsUpFace) {
    for (const PanelButton& button : PanelButtons()) {
        const std::string face = std::string(button.prefix) + "UP";
        EXPECT_TRUE(ShowsBitmap(face.c_str(), button.x, button.y)) << face;
    }
}

// The layout places every bitmap by its corner, so each must have exactly its size.
TEST_F(PanelTest, EveryBitmapHasTheSizeThePanelIsLaidOutFor) {
    // The lit and dark bitmaps of a lamp share one size except SHUF, which is 37 wide lit and 34
    // dark.
    std::vector<std::tuple<std::string, int, int>> sizes = {
        {"ZAHLDOPPEL", 6, 24}, {"ZAHLMINUS", 15, 24},  {"ZAHLLEER", 15, 24}, {"MLEER", 10, 16},
        {"TRACK", 30, 10},     {"SINGLE", 30, 10},     {"TOTAL", 30, 10},    {"LAP_AN", 15, 8},
        {"LAP_AUS", 15, 8},    {"REM_AN", 28, 8},      {"REM_AUS", 28, 8},   {"INTRO_AN", 25, 8},
        {"INTRO_AUS", 25, 8},  {"PAUSE_AN", 26, 8},    {"PAUSE_AUS", 26, 8}, {"REPE_AN", 30, 8},
        {"REPE_AUS", 30, 8},   {"PROG_AN", 40, 8},     {"PROG_AUS", 40, 8},  {"SHUF_AN", 37, 8},
        {"SHUF_AUS", 34, 8},   {"TRENNZEICHEN", 7, 1},
    };
    for (int digit = 0; digit <= 9; ++digit) {
        sizes.emplace_back("ZAHL" + std::to_string(digit), 15, 24);
        sizes.emplace_back("MZAHL" + std::to_string(digit), 10, 16);
    }
    // Both faces are drawn at the same corner, so UP and DOWN must each have the button's own size
    // or a press would leave part of the other face visible.
    for (const PanelButton& button : PanelButtons()) {
        for (const char* face : {"UP", "DOWN"}) {
            sizes.emplace_back(std::string(button.prefix) + face, button.width, button.height);
        }
    }
    for (const auto& [name, width, height] : sizes) {
        EXPECT_EQ(LoadBitmap(name.c_str()).size(), QSize(width, height)) << name;
    }
}

struct ClickCase {
    const char* name;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
    std::vector<QPoint> path;  // press at the first point, move along, release at the last
    std::vector<int> commands;
};

class PanelClicks : public PanelTest, public ::testing::WithParamInterface<ClickCase> {};

// The button under the release decides the command, not the one under the press. A drag from Play
// to x 380 sends 108 and no 106, and a release beside the buttons sends nothing.
TEST_P(PanelClicks, SendTheCommandOfTheButtonReleasedOn) {
    QSignalSpy spy(window.get(), &MainWindow::commandIssued);
    QWidget* client = window->ClientArea();
    const std::vector<QPoint>& path = GetParam().path;
    QTest::mousePress(client, Qt::LeftButton, {}, path.front());
    // The path's first point is included, so a path of one point is a press, a move on the spot
    // and a release.
    for (const QPoint& point : path) QTest::mouseMove(client, point);
    QTest::mouseRelease(client, Qt::LeftButton, {}, path.back());
    std::vector<int> fired;
    for (const QList<QVariant>& arguments : spy) fired.push_back(arguments[0].toInt());
    EXPECT_EQ(fired, GetParam().commands);
    // The pressed button must be forgotten even when the release hit no button; otherwise it would
    // stay held after the drag.
    EXPECT_EQ(window->ButtonMouse().pressedButton, -1);
}

// Play covers x 204 to 303 and y 133 to 162, so (250, 148) is well inside it and (330, 148) has
// already left it. Track key three sends 5003, which is 5000 plus the track number.
INSTANTIATE_TEST_SUITE_P(
    Paths, PanelClicks,
    ::testing::Values(ClickCase{"Play", {{250, 148}}, {106}},
                      ClickCase{"PlayDraggedToStop", {{250, 148}, {330, 148}, {380, 148}}, {108}},
                      ClickCase{"PlayDraggedOff", {{250, 148}, {30, 120}}, {}},
                      ClickCase{"TrackKeyThree", {{500, 28}}, {5003}},
                      ClickCase{"Copyright", {{40, 20}}, {2001}}),
    [](const ::testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.name); });

TEST_F(PanelTest, AHeldButtonShowsItsDownFaceUntilReleased) {
    QWidget* client = window->ClientArea();
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(250, 148));
    client->repaint();
    EXPECT_TRUE(ShowsBitmap("BTN_PLAY_DOWN", 204, 133));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(250, 148));
    client->repaint();
    EXPECT_TRUE(ShowsBitmap("BTN_PLAY_UP", 204, 133));
}

TEST_F(PanelTest, ADoubleClickOnAButtonSendsOnlyTheFirstClick) {
    QSignalSpy spy(window.get(), &MainWindow::commandIssued);
    // What a double click delivers: press, release, the double click, release.
    QWidget* client = window->ClientArea();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(250, 148));
    // Qt delivers a double click event in place of the second press, so the release after it must
    // not send the command again.
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(250, 148));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(250, 148));
    EXPECT_EQ(spy.count(), 1);
}

struct MinimizedCase {
    friend void PrintTo(const MinimizedCase& c, std::ostream* os) {
        *os << "ShowIconic" << c.showIconic;
    }
    int showIconic;
    const char* caption;
};

// Builds on WindowFixture directly because PanelTest would open the window before the test could
// set ShowIconic.
class MinimizedCaption : public WindowFixture,
                         public ::testing::WithParamInterface<MinimizedCase> {};

TEST_P(MinimizedCaption, ShowsTheChosenPartsWhileTrackThreePlays) {
    state.settings.ShowIconic = static_cast<int16_t>(GetParam().showIconic);
    Open();
    window->Form().SetCaptions("Tunedex 2.0 - cddat");
    LoadDisc(12);
    state.currentDisc.artist = "The Artist";
    state.player.active = true;
    state.player.currentTrack = 3;
    window->showMinimized();
    // Asks for the caption directly, so the check does not have to wait for a timer to refresh it.
    window->UpdateIconCaption();
    EXPECT_EQ(window->windowTitle().toStdString(), GetParam().caption);
    window->showNormal();
    // Nothing here asks for the title again: restoring the window must bring the normal caption
    // back by itself.
    EXPECT_EQ(window->windowTitle().toStdString(), "Tunedex 2.0 - cddat");
}

// With ShowIconic 0 the minimized window keeps its normal caption even though a track is playing.
// No name function is given, so GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(ShowIconic, MinimizedCaption,
                         ::testing::Values(MinimizedCase{5, "The Artist - Track 3"},
                                           MinimizedCase{0, "Tunedex 2.0 - cddat"}));

}  // namespace
}  // namespace tunedex::testing
