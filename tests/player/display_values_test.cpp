#include "player/display_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/play_modes.h"
#include "player/shuffle.h"
#include "player/transport.h"
#include "tests/player/case_name.h"
#include "tests/player/player_fixture.h"

namespace tunedex::testing {
namespace {

using Display = PlayerFixture;

std::vector<int> Upcoming(const PlayerState& player) {
    return {player.panel.upcomingTracks.begin(), player.panel.upcomingTracks.end()};
}

TEST_F(Display, LapTotalInListModeAtTheSecondEntry) {
    LoadAudioDisc({10, 10, 10, 10});
    StartProgram({3, 1});
    Ticks(12);
    ASSERT_EQ(player.listIndex, 1);
    view.RefreshDisplay();
    const std::int32_t intoSecond = Position() - TrackStart(toc, 1);
    EXPECT_GT(intoSecond, 0);
    EXPECT_EQ(player.currentTrack, 1);
    EXPECT_EQ(player.trackTime, intoSecond);
    EXPECT_EQ(player.panel.totalTimeMs, TrackLength(toc, 3) + intoSecond);
}

struct TotalCase {
    const char* name;
    std::vector<int> program;  // empty: disc order
    bool lapMode;
    int ticks;  // of play; 0: stopped
};

class TotalTime : public PlayerFixture, public ::testing::WithParamInterface<TotalCase> {};

// The total the panel should show, worked out from the table of contents.
std::int32_t ExpectedTotal(const DiscToc& toc, const PlayerState& player, std::int32_t p) {
    const std::int32_t intoTrack = player.active ? p - TrackStart(toc, player.currentTrack) : 0;
    if (!player.listMode) {
        const std::int32_t intoDisc = p - TrackStart(toc, 1);
        return player.lapMode && player.active ? intoDisc : toc.discLengthMs - intoDisc;
    }
    std::int32_t before = 0;
    std::int32_t fromHere = 0;
    for (int i = 0; player.playOrder[i] != 0; ++i) {
        (i < player.listIndex ? before : fromHere) += TrackLength(toc, player.playOrder[i]);
    }
    return player.lapMode && player.active ? before + intoTrack : fromHere - intoTrack;
}

TEST_P(TotalTime, FollowsTheModeAndThePosition) {
    LoadAudioDisc({10, 10, 10, 10});
    player.lapMode = GetParam().lapMode;
    if (GetParam().program.empty()) {
        if (GetParam().ticks > 0) Play(ctx);
    } else {
        StartProgram(GetParam().program);
        if (GetParam().ticks == 0) StopPlayer(ctx, StopRefresh::No);
    }
    Ticks(GetParam().ticks);
    view.RefreshDisplay();
    EXPECT_EQ(player.active, GetParam().ticks > 0);
    EXPECT_EQ(player.panel.totalTimeMs, ExpectedTotal(toc, player, Position()));
    if (GetParam().ticks == 0) {
        const std::int32_t whole =
            GetParam().program.empty() ? toc.discLengthMs : ExpectedTotal(toc, player, 0);
        EXPECT_EQ(player.panel.totalTimeMs, whole);
        EXPECT_EQ(player.trackTime, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Totals, TotalTime,
    ::testing::Values(TotalCase{"LapDiscOrder", {}, true, 14},
                      TotalCase{"RemainDiscOrder", {}, false, 14},
                      TotalCase{"StoppedDiscOrderShowsTheDisc", {}, true, 0},
                      TotalCase{"LapProgramFirstEntry", {2, 4, 1}, true, 4},
                      TotalCase{"LapProgramThirdEntry", {2, 4, 1}, true, 23},
                      TotalCase{"RemainProgramSecondEntry", {2, 4, 1}, false, 13},
                      TotalCase{"StoppedProgramShowsTheList", {2, 4, 1}, false, 0}),
    CaseName());

TEST_F(Display, NothingWithoutADisc) {
    view.RefreshDisplay();
    EXPECT_EQ(player.panel.totalTimeMs, 0);
    EXPECT_EQ(player.panel.trackField, "00");
    EXPECT_EQ(Upcoming(player), std::vector<int>(10, 0));
}

TEST_F(Display, TrackTimeCountsUpInLapAndDownInRemain) {
    LoadAudioDisc({10, 10, 10});
    Play(ctx);
    Ticks(13);
    view.RefreshDisplay();
    ASSERT_EQ(player.currentTrack, 2);
    const std::int32_t into = Position() - TrackStart(toc, 2);
    EXPECT_EQ(player.trackTime, into);
    player.lapMode = false;
    view.RefreshDisplay();
    EXPECT_EQ(player.trackTime, TrackLength(toc, 2) - into);
}

TEST_F(Display, TrackField) {
    LoadAudioDisc({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    view.RefreshDisplay();
    EXPECT_EQ(player.panel.trackField, "12");  // stopped: the number of tracks
    EXPECT_EQ(player.displayedTrack, 0);

    player.programMode = true;
    player.listMode = true;
    player.playOrder = {4, 2};
    view.RefreshDisplay();
    EXPECT_EQ(player.panel.trackField, "00");  // a program set up, not playing

    Play(ctx);
    Tick();
    EXPECT_EQ(player.panel.trackField, "04");
    EXPECT_EQ(player.displayedTrack, 4);

    TrackKey(ctx, kTrackKeyPlusTen);  // refreshes
    const std::string first = player.panel.trackField;
    view.RefreshDisplay();
    const std::string second = player.panel.trackField;
    EXPECT_NE(first, second);
    EXPECT_TRUE((first == "1-" && second == "1 ") || (first == "1 " && second == "1-"))
        << first << "|" << second;
    EXPECT_EQ(player.displayedTrack, 1);
}

TEST_F(Display, UpcomingTracks) {
    LoadAudioDisc({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    view.RefreshDisplay();
    EXPECT_EQ(Upcoming(player), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    PlayTrack(ctx, 9);
    Tick();
    EXPECT_EQ(Upcoming(player), (std::vector<int>{10, 11, 12, 0, 0, 0, 0, 0, 0, 0}));

    StartProgram({7, 3, 11});
    Tick();
    EXPECT_EQ(Upcoming(player), (std::vector<int>{3, 11, 0, 0, 0, 0, 0, 0, 0, 0}));
    StopPlayer(ctx, StopRefresh::Yes);
    EXPECT_EQ(Upcoming(player), (std::vector<int>{7, 3, 11, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Display, Indicators) {
    LoadAudioDisc({5, 5, 5});
    view.RefreshDisplay();
    Indicators lit = player.panel.indicators;
    EXPECT_FALSE(lit.shuffle || lit.program || lit.repeat || lit.pause || lit.intro);
    EXPECT_TRUE(lit.lap);

    Shuffle(ctx);
    ToggleRepeat(ctx);
    ToggleLapMode(ctx);
    Tick();
    Pause(ctx);
    view.RefreshDisplay();
    lit = player.panel.indicators;
    EXPECT_TRUE(lit.shuffle && lit.repeat && lit.pause);
    EXPECT_FALSE(lit.program || lit.intro || lit.lap);

    StartProgram({2});
    StartIntro(ctx);
    view.RefreshDisplay();
    lit = player.panel.indicators;
    EXPECT_TRUE(lit.intro);
    EXPECT_FALSE(lit.shuffle || lit.program || lit.pause);
    player.programMode = player.listMode = true;
    view.RefreshDisplay();
    EXPECT_TRUE(player.panel.indicators.program);
    EXPECT_FALSE(player.panel.indicators.shuffle);
}

}  // namespace
}  // namespace tunedex::testing
