/*
 * Checks the progress bar's arithmetic without opening a window: where the area, frame, edge and
 * bar lie in a client of a given size, and how a count and a total become a bar width and a
 * percentage. The table cases try the two plain functions first and then the whole picture, so the
 * two must agree.
 */
#include "platform/dialogs/progress_picture.h"

#include <gtest/gtest.h>

namespace tunedex::testing {
namespace {

// The area keeps 5 pixels free at the left, right and bottom; the frame lies 1 pixel outside it
// and the edge 2 pixels inside.
TEST(ProgressPicture, AreaFrameAndEdgeSitInTheLowerPartOfTheClient) {
    const ProgressPicture picture = ProgressPictureFor(200, 100, 0, 10);
    EXPECT_EQ(ProgressArea(200, 100), (PixelRect{5, 65, 190, 30}));
    EXPECT_EQ(picture.frame, (PixelRect{4, 64, 192, 32}));
    EXPECT_EQ(picture.edge, (PixelRect{7, 67, 186, 26}));
    EXPECT_EQ(picture.bar, (PixelRect{5, 65, 0, 30}));
    EXPECT_EQ(picture.percent, -1);
}

struct BarCase {
    int areaWidth;
    int64_t count;
    int64_t total;
    int width;
    int percent;
};

class ProgressBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBar, WidthAndPercentFollowTheCount) {
    const BarCase& c = GetParam();
    EXPECT_EQ(ProgressBarWidth(c.areaWidth, c.count, c.total), c.width);
    EXPECT_EQ(ProgressPercent(c.count, c.total), c.percent);
    // The area is 10 pixels narrower than the client, so adding 10 gives back the case's area
    // width.
    const ProgressPicture picture = ProgressPictureFor(c.areaWidth + 10, 80, c.count, c.total);
    EXPECT_EQ(picture.bar.width, c.width);
    // The picture holds -1 as long as the count is 0, although ProgressPercent itself gives 0
    // there.
    EXPECT_EQ(picture.percent, c.count > 0 ? c.percent : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBar,
    ::testing::Values(BarCase{190, 0, 100, 0, 0},            // nothing read yet
                      BarCase{190, 1, 100000, 2, 0},         // 0 pixels drawn 2 wider
                      BarCase{190, 1000, 100000, 3, 1},      // 1.9 pixels: 1, drawn 2 wider
                      BarCase{190, 2000, 100000, 3, 2},      // 3.8 pixels, truncated
                      BarCase{190, 50, 100, 95, 50},         // half way
                      BarCase{190, 99999, 100000, 189, 99},  // truncated, not rounded
                      BarCase{190, 100000, 100000, 190, 100},
                      BarCase{190, 7, 5, 190, 100},  // a count past the total
                      BarCase{190, 3, 0, 0, 0},      // no total: nothing to divide
                      BarCase{190, 1, 1, 190, 100},  // a catalog of one record
                      BarCase{600, 3000000000LL, 4000000000LL, 450, 75}));  // no overflow

}  // namespace
}  // namespace tunedex::testing
