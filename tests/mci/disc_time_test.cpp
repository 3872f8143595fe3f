#include "platform/mci/disc_time.h"

#include <gtest/gtest.h>

namespace tunedex {
namespace {

TEST(DiscTime, WorkedExampleMatchesTheOldDriver) {
    const DiscLayout disc{{{150, true}, {15150, true}}, 30150};
    EXPECT_EQ(StartPositionMs(disc), 2001);
    EXPECT_EQ(TrackLengthMs(disc, 1), 200001);
    EXPECT_EQ(TrackLengthMs(disc, 2), 199987);
    EXPECT_EQ(DiscLengthMs(disc), 399987);
}

TEST(DiscTime, FrameToMsRoundsDownThenAddsOne) {
    struct Case {
        std::int32_t frame;
        std::int32_t ms;
    };
    for (const Case c : {Case{0, 1}, Case{1, 14}, Case{2, 27}, Case{3, 41}, Case{75, 1001},
                         Case{150, 2001}, Case{449999, 5999987}}) {
        EXPECT_EQ(FrameToMs(c.frame), c.ms) << c.frame;
    }
}

TEST(DiscTime, PlayPositionsConvertBackToTheirFrame) {
    for (std::int32_t frame = 0; frame < 100 * 60 * 75; frame += 7)
        ASSERT_EQ(MsToFrame(FrameToMs(frame)), frame) << frame;
    // One millisecond before a track's start, as a play "to" gives it, is still that frame.
    EXPECT_EQ(MsToFrame(FrameToMs(15150) - 1), 15150);
    EXPECT_EQ(MsToFrame(2002), 150);
    // The largest positions keep their size instead of wrapping round.
    EXPECT_EQ(MsToFrame(57268890), 4295167);
    EXPECT_EQ(MsToFrame(INT32_MAX), 161061273);
}

}  // namespace
}  // namespace tunedex
