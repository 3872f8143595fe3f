#include "player/command_availability.h"

#include <gtest/gtest.h>

#include "tests/player/case_name.h"

namespace tunedex {
namespace {

using testing::CaseName;

DiscToc FiveTracks() {
    DiscToc toc;
    toc.loaded = true;
    toc.trackCount = 5;
    return toc;
}

struct AvailabilityCase {
    const char* name;
    bool active;
    bool paused;
    bool listMode;
    int listIndex;
    int displayedTrack;
    int command;
    bool enabled;
    bool checked;
};

class CommandAvailability : public ::testing::TestWithParam<AvailabilityCase> {};

TEST_P(CommandAvailability, FollowsThePlayer) {
    const AvailabilityCase& c = GetParam();
    PlayerState player;
    player.active = c.active;
    player.paused = c.paused;
    player.listMode = c.listMode;
    player.listIndex = static_cast<std::int16_t>(c.listIndex);
    player.displayedTrack = static_cast<std::int16_t>(c.displayedTrack);
    player.playOrder = {3, 1, 4};
    const MenuItemState state = CommandState(FiveTracks(), player, c.command);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.checked, c.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CommandAvailability,
    ::testing::Values(
        AvailabilityCase{"PauseStopped", false, false, false, 0, 0, kCommandPause, false, false},
        AvailabilityCase{"PausePlaying", true, false, false, 0, 2, kCommandPause, true, false},
        AvailabilityCase{"PausePaused", true, true, false, 0, 2, kCommandPause, true, true},
        AvailabilityCase{"StopStopped", false, false, false, 0, 0, kCommandStop, false, false},
        AvailabilityCase{"FastForwardPlaying", true, false, false, 0, 2, kCommandFastForward, true,
                         false},
        AvailabilityCase{"RewindStopped", false, false, false, 0, 0, kCommandRewind, false, false},
        AvailabilityCase{"PreviousOnTrack1", true, false, false, 0, 1, kCommandPreviousTrack, false,
                         false},
        AvailabilityCase{"PreviousOnTrack2", true, false, false, 0, 2, kCommandPreviousTrack, true,
                         false},
        AvailabilityCase{"PreviousFirstEntry", true, false, true, 0, 3, kCommandPreviousTrack,
                         false, false},
        AvailabilityCase{"PreviousSecondEntry", true, false, true, 1, 1, kCommandPreviousTrack,
                         true, false},
        AvailabilityCase{"NextOnLastTrack", true, false, false, 0, 5, kCommandNextTrack, false,
                         false},
        AvailabilityCase{"NextStopped", false, false, false, 0, 0, kCommandNextTrack, true, false},
        AvailabilityCase{"NextLastEntry", true, false, true, 2, 4, kCommandNextTrack, false, false},
        AvailabilityCase{"NextFirstEntry", true, false, true, 0, 3, kCommandNextTrack, true, false},
        AvailabilityCase{"PlayStopped", false, false, false, 0, 0, kCommandPlay, true, false},
        AvailabilityCase{"EjectPlaying", true, false, false, 0, 2, kCommandEject, true, false}),
    CaseName());

TEST(CommandAvailability, WithoutADisc) {
    const DiscToc none;
    EXPECT_FALSE(ControlMenuEnabled(none));
    EXPECT_FALSE(CommandState(none, PlayerState{}, kCommandSaveCurrentRecord).enabled);
    EXPECT_TRUE(ControlMenuEnabled(FiveTracks()));
    EXPECT_TRUE(CommandState(FiveTracks(), PlayerState{}, kCommandSaveCurrentRecord).enabled);
}

}  // namespace
}  // namespace tunedex
