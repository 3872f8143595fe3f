/*
 * Builds a progress window from a small template, grabs it as an image and compares single pixels
 * with the places ProgressPictureFor gives for a client of that size. The positions are tested
 * elsewhere as plain numbers, so these tests are about the drawing: colours, edges and the
 * percentage text. The last test reads back a label instead of pixels.
 */
#include "platform/dialogs/progress_window.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLabel>

#include "tests/dialogs/dialog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextCentre, "Please wait...", {0, 6, 120, 8}},
    {1106, ControlKind::TextCentre, "", {0, 16, 120, 8}},
};
const DialogTemplate kProgressTemplate{
    "DLG_PROGRESS_TEST", "Working", {10, 10, 120, 50}, {"DejaVu Sans", 8}, kControls};

class ProgressWindowTest : public DialogTest {
protected:
    QImage Shot() const { return window.Window()->grab().toImage(); }
    // Takes the size from the window itself, so the expected places hold however the template's
    // units turn into pixels.
    ProgressPicture PictureAt(int64_t count, int64_t total) const {
        const QWidget* client = window.Window();
        return ProgressPictureFor(client->width(), client->height(), count, total);
    }
    static QRgb Rgb(const ProgressColour& colour) {
        return qRgb(colour.red, colour.green, colour.blue);
    }

    ProgressWindow window{kProgressTemplate, nullptr};
};

TEST_F(ProgressWindowTest, ShowsTheFrameAndSunkenEdgeBeforeTheFirstRecord) {
    EXPECT_TRUE(window.Window()->isVisible());
    EXPECT_FALSE(window.Window()->isModal());
    const ProgressPicture p = PictureAt(0, 10);
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixel(p.frame.x, p.frame.y + 10), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(p.frame.x + p.frame.width - 1, p.frame.y + 10), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(p.edge.x + 10, p.edge.y), Rgb(kProgressShadow));
    EXPECT_EQ(shot.pixel(p.edge.x, p.edge.y + 10), Rgb(kProgressShadow));
    EXPECT_EQ(shot.pixel(p.edge.x + 10, p.edge.y + p.edge.height - 1), Rgb(kProgressLight));
    EXPECT_EQ(shot.pixel(p.edge.x + p.edge.width - 1, p.edge.y + 10), Rgb(kProgressLight));
    // No fill inside the frame: the window's own background.
    const QRgb background = shot.pixel(2, 2);
    // In a client of 200 by 100 this would be pixel (6, 66), in the gap between the frame's line
    // at 4 and the edge that starts at 7.
    EXPECT_EQ(shot.pixel(p.bar.x + 1, p.bar.y + 1), background);
}

TEST_F(ProgressWindowTest, DrawsTheBarWithARaisedEdgeAndThePercentageOverIt) {
    window.Advance(1, 4);
    const ProgressPicture p = PictureAt(1, 4);
    // The checks below look 4 pixels inside the bar, which in a very narrow bar could land on or
    // past its right edge.
    ASSERT_GT(p.bar.width, 10);
    const QImage shot = Shot();
    const int right = p.bar.x + p.bar.width - 1;
    const int bottom = p.bar.y + p.bar.height - 1;
    EXPECT_EQ(shot.pixel(p.bar.x + 4, p.bar.y + 4), Rgb(kProgressFace));
    EXPECT_EQ(shot.pixel(p.bar.x + 4, p.bar.y), Rgb(kProgressShadow));
    EXPECT_EQ(shot.pixel(p.bar.x, p.bar.y + 4), Rgb(kProgressShadow));
    EXPECT_EQ(shot.pixel(p.bar.x + 4, bottom), Rgb(kProgressLight));
    EXPECT_EQ(shot.pixel(right, p.bar.y + 4), Rgb(kProgressLight));
    // Past the bar the sunken edge of the frame still shows.
    EXPECT_EQ(shot.pixel(right + 5, p.edge.y), Rgb(kProgressShadow));
    // "25%" in black, centred: some black pixels in the middle of the area.
    int black = 0;
    // A quarter-full bar ends before the middle third, and the rows leave out the frame's black
    // lines, so the black counted here comes from the text.
    for (int x = p.frame.x + p.frame.width / 3; x < p.frame.x + 2 * p.frame.width / 3; ++x) {
        for (int y = p.bar.y + 2; y < bottom - 1; ++y) black += shot.pixel(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_GT(black, 5);
}

TEST_F(ProgressWindowTest, AFullBarReachesTheAreasRightEdge) {
    window.Advance(4, 4);
    const ProgressPicture p = PictureAt(4, 4);
    const QImage shot = Shot();
    // This is the area's last column: in a client 200 wide, 4 + 192 - 2 = 194, the same as 5 + 190
    // - 1.
    EXPECT_EQ(shot.pixel(p.frame.x + p.frame.width - 2, p.bar.y + 4), Rgb(kProgressLight));
    EXPECT_EQ(shot.pixel(p.frame.x + p.frame.width - 3, p.bar.y + 4), Rgb(kProgressFace));
}

TEST_F(ProgressWindowTest, SetsTheTextOfAField) {
    window.SetText(1106, "Changing code 'A' to 'B'...");
    // The label is found by its object name, the word text followed by the control's id.
    const auto* label = window.Window()->findChild<QLabel*>(QStringLiteral("text1106"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Changing code 'A' to 'B'...");
}

}  // namespace
}  // namespace tunedex::testing
