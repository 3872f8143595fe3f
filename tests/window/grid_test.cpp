
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/window/window_fixture.h"

namespace tunedex::testing {
namespace {

// 10 rows of the grid (20 fields) fit a client area of 514 to 541 pixels.
constexpr int kTenRowHeight = 520;
constexpr int kAllRowsHeight = 820;

class GridTest : public WindowFixture {
protected:
    void SetUp() override {
        Open();
        // After the window's first look-up, which empties the names for a disc without a record.
        for (int t = 1; t <= 99; ++t)
            state.currentDisc.trackNames[t - 1] = "Song " + std::to_string(t);
    }

    QLineEdit* Field(int id) const { return qobject_cast<QLineEdit*>(window->Form().Control(id)); }
    QScrollBar* Bar() const { return qobject_cast<QScrollBar*>(window->Form().Control(300)); }
    QColor Base(int id) const {
        return window->Form().Control(id)->palette().color(QPalette::Base);
    }
};

TEST_F(GridTest, TheDefaultHeightShowsFiveRows) {
    EXPECT_EQ(window->ClientArea()->height(), MainWindow::kDefaultClientHeight);
    EXPECT_EQ(window->Form().Grid().visibleFields, 10);
    EXPECT_TRUE(Field(209)->isVisible());
    EXPECT_FALSE(Field(210)->isVisible());
    EXPECT_FALSE(window->Form().Control(3010)->isVisible());
}

TEST_F(GridTest, FortyOneTracksInTwentyFieldsScrollToRowElevenWithTrackFortyOneAlone) {
    SetClientHeight(kTenRowHeight);
    LoadDisc(41);
    EXPECT_EQ(window->Form().Grid().visibleFields, 20);
    EXPECT_TRUE(Bar()->isEnabled());
    EXPECT_EQ(Bar()->minimum(), 0);
    EXPECT_EQ(Bar()->maximum(), 11);
    EXPECT_EQ(Bar()->height(), 28 * 10 - 2);

    window->Form().ScrollTrackGrid(GridScroll::Bottom);
    EXPECT_EQ(window->Form().Grid().scrollRow, 11);
    EXPECT_EQ(Bar()->value(), 11);
    EXPECT_EQ(Field(218)->text(), "Song 41");
    EXPECT_TRUE(Field(218)->isVisible());
    EXPECT_TRUE(Field(218)->isEnabled());
    EXPECT_EQ(Field(3018)->text(), "03:41");
    EXPECT_EQ(Field(219)->text(), "");
    EXPECT_FALSE(Field(219)->isEnabled());
    EXPECT_EQ(Field(3019)->text(), "");
    EXPECT_EQ(Base(219), QColor(128, 128, 128));
}

TEST_F(GridTest, ATallWindowShowsAllFortyFieldsAndScrollsOnlyBeyondForty) {
    SetClientHeight(kAllRowsHeight);
    LoadDisc(40);
    EXPECT_EQ(window->Form().Grid().visibleFields, 40);
    EXPECT_FALSE(Bar()->isEnabled());
    LoadDisc(41);
    EXPECT_TRUE(Bar()->isEnabled());
    EXPECT_EQ(Bar()->maximum(), 1);
}

// Around the height at which each grid row would end (half a row, a pixel and none above it,
// a pixel below it) and at a low and a tall height, nothing of the grid is cut off at the
// client area's bottom edge: each shown grid field and the scroll bar lie wholly inside it,
// and below the lowest shown control only the light grey background is painted (no row number
// of a row that did not fit). The fields above the grid keep their places and are only
// clipped by a window lower than they are.
TEST_F(GridTest, NothingOfTheGridIsCutOffAtTheBottomAroundEachRowsHeight) {
    LoadDisc(41);
    QWidget* client = window->ClientArea();
    const int gridTop = window->Form().Control(300)->y();
    std::vector<int> heights{1, kAllRowsHeight + kRowPitch};
    for (int k = 0; k < kGridFields; k += 2) {
        const int rowBottom = Field(200 + k)->geometry().bottom() + 1;
        heights.insert(heights.end(),
                       {rowBottom - kRowPitch / 2, rowBottom - 1, rowBottom, rowBottom + 1});
    }
    for (const int height : heights) {
        SetClientHeight(height);
        int lowest = 0;
        for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisibleTo(client)) continue;
            lowest = std::max(lowest, child->geometry().bottom() + 1);
            if (child->y() < gridTop) continue;
            EXPECT_TRUE(client->rect().contains(child->geometry()))
                << "height " << height << ": " << child->objectName().toStdString() << " at y "
                << child->y() << ", " << child->height() << " high";
        }
        if (lowest >= height) continue;
        const QImage below = Grab(0, lowest, MainWindow::kClientWidth, height - lowest);
        for (int y = 0; y < below.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(below.constScanLine(y));
            const auto* other = std::find_if(line, line + below.width(), [](QRgb pixel) {
                return pixel != qRgb(192, 192, 192);
            });
            ASSERT_EQ(other, line + below.width())
                << "height " << height << " at (" << other - line << ", " << lowest + y << ")";
        }
    }
}

TEST_F(GridTest, ChangingTheHeightLaysTheGridOutAgainAtRowZero) {
    SetClientHeight(kTenRowHeight);
    LoadDisc(41);
    window->Form().ScrollTrackGrid(GridScroll::PageDown);
    ASSERT_EQ(window->Form().Grid().scrollRow, 10);
    SetClientHeight(kTenRowHeight + 28);
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    EXPECT_EQ(window->Form().Grid().visibleFields, 22);
    EXPECT_EQ(Field(200)->text(), "Song 1");
    EXPECT_EQ(Bar()->value(), 0);
}

TEST_F(GridTest, AWindowTooLowForAnyRowHidesTheGridAndItsScrollBar) {
    LoadDisc(12);
    SetClientHeight(240);
    EXPECT_EQ(window->Form().Grid().visibleFields, 0);
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_FALSE(Field(200)->isVisible());
    window->Form().ScrollTrackGrid(GridScroll::PageDown);  // a page of no rows
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    window->Form().ScrollTrackGrid(GridScroll::Bottom);
    EXPECT_EQ(window->Form().Grid().scrollRow, 6);
}

TEST_F(GridTest, TheRedMarkMovesWithTheDisplayedTrack) {
    LoadDisc(12);
    state.player.active = true;
    state.player.displayedTrack = 3;
    window->Form().RepaintTrackGrid();
    EXPECT_EQ(Base(202), QColor(Qt::red));
    EXPECT_EQ(Base(3002), QColor(Qt::red));
    EXPECT_EQ(Field(202)->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(Base(203), QColor(192, 192, 192));

    state.player.displayedTrack = 4;
    window->Form().RepaintTrackGrid();
    EXPECT_EQ(Base(202), QColor(192, 192, 192));
    EXPECT_EQ(Base(203), QColor(Qt::red));

    state.player.active = false;
    window->Form().RepaintTrackGrid();
    EXPECT_EQ(Base(203), QColor(192, 192, 192));
}

// Five rows of a 41-track disc: the playing track stays in sight, unless the user has just
// scrolled to look at other tracks.
TEST_F(GridTest, TheGridFollowsThePlayingTrackUnlessTheUserJustScrolled) {
    LoadDisc(41);
    state.player.active = true;
    for (const auto& [track, row] : {std::pair{15, 3}, {16, 3}, {17, 4}, {3, 1}}) {
        state.player.displayedTrack = static_cast<int16_t>(track);
        window->Form().RepaintTrackGrid();
        EXPECT_EQ(window->Form().Grid().scrollRow, row) << track;
        EXPECT_EQ(Bar()->value(), row) << track;
        const int field = 200 + track - 1 - 2 * row;
        EXPECT_EQ(Field(field)->text(), QString("Song %1").arg(track));
        EXPECT_EQ(Base(field), QColor(Qt::red)) << track;
    }
    Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
    state.player.displayedTrack = 4;
    window->Form().RepaintTrackGrid();
    EXPECT_EQ(window->Form().Grid().scrollRow, 16);
}

TEST_F(GridTest, ADoubleClickOnATracksNumberPlaysIt) {
    LoadDisc(41);
    std::vector<int> sent;
    QObject::connect(window.get(), &MainWindow::commandIssued,
                     [&sent](int command) { sent.push_back(command); });
    window->Form().ScrollTrackGrid(GridScroll::LineDown);
    // The numbers of the second row, left and right: tracks 5 and 6 after one line down.
    for (const QPoint at : {QPoint(30, 241 + 28 + 5), QPoint(320, 241 + 28 + 5)}) {
        QTest::mouseDClick(window->ClientArea(), Qt::LeftButton, {}, at);
    }
    // Beside the numbers, and below the last row shown, nothing.
    QTest::mouseDClick(window->ClientArea(), Qt::LeftButton, {}, QPoint(60, 150));
    QTest::mouseDClick(window->ClientArea(), Qt::LeftButton, {}, QPoint(30, 241 + 28 * 5 + 5));
    EXPECT_EQ(sent, (std::vector<int>{5005, 5006}));
}

TEST_F(GridTest, TimeFieldsAreNeverEnabledAndNothingIsWithoutADisc) {
    for (const int id : {100, 101, 102, 103, 104, 200, 3000}) {
        EXPECT_FALSE(window->Form().Control(id)->isEnabled()) << id;
    }
    LoadDisc(12);
    for (const int id : {100, 101, 102, 103, 104, 200, 211}) {
        EXPECT_TRUE(window->Form().Control(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(window->Form().Control(3000)->isEnabled());
    EXPECT_EQ(Field(3000)->text(), "03:01");
}

TEST_F(GridTest, TheScrollBarMovesTheRows) {
    SetClientHeight(kTenRowHeight);
    LoadDisc(41);
    Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window->Form().Grid().scrollRow, 1);
    EXPECT_EQ(Field(200)->text(), "Song 3");
    Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(window->Form().Grid().scrollRow, 11);
    EXPECT_EQ(Bar()->value(), 11);
}

// The fields pass the user's wheel on to the client area, which scrolls the grid with it.
TEST_F(GridTest, TheWheelBelowThePanelScrollsTheRows) {
    SetClientHeight(kTenRowHeight);
    LoadDisc(41);
    const auto turn = [this](int y, int angle) {
        QWheelEvent wheel(QPointF(100, y), QPointF(100, y), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->ClientArea(), &wheel);
    };
    turn(100, -120);  // over the panel
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    turn(300, -120);  // one notch down over the grid
    const int scrolled = window->Form().Grid().scrollRow;
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(Field(200)->text(),
              QString::fromStdString("Song " + std::to_string(2 * scrolled + 1)));
    EXPECT_EQ(Bar()->value(), scrolled);
    for (int notch = 0; notch < 10; ++notch) turn(300, -120);
    EXPECT_EQ(window->Form().Grid().scrollRow, 11);
    turn(300, 120);
    EXPECT_LT(window->Form().Grid().scrollRow, 11);
}

TEST_F(GridTest, TrackShownInFieldFollowsTheScrollRow) {
    SetClientHeight(kTenRowHeight);
    LoadDisc(41);
    EXPECT_EQ(window->Form().TrackShownInField(200), 1);
    window->Form().ScrollTrackGrid(GridScroll::LineDown);
    EXPECT_EQ(window->Form().TrackShownInField(201), 4);
    window->Form().ScrollTrackGrid(GridScroll::Bottom);
    EXPECT_EQ(window->Form().TrackShownInField(218), 41);
    EXPECT_EQ(window->Form().TrackShownInField(219), 0);
    EXPECT_EQ(window->Form().TrackShownInField(225), 0);  // below the window
}

TEST_F(GridTest, TakingTheDiscOutEmptiesTheFieldsAndScrollsToTheTop) {
    SetClientHeight(kTenRowHeight);
    LoadDisc(41);
    window->Form().ScrollTrackGrid(GridScroll::Bottom);
    state.toc = DiscToc{};
    window->Form().ClearFields();
    EXPECT_EQ(window->Form().Grid().scrollRow, 0);
    EXPECT_EQ(Field(200)->text(), "");
    EXPECT_EQ(Field(3000)->text(), "");
    EXPECT_FALSE(Bar()->isEnabled());
    EXPECT_FALSE(Field(200)->isEnabled());
}

}  // namespace
}  // namespace tunedex::testing
