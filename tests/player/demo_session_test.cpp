// A user's session with the demo disc: every transport command and play mode in turn, seen
// through the values the panel shows.

#include <gtest/gtest.h>

#include <string>

#include "platform/mci/demo_disc.h"
#include "player/cd_device.h"
#include "player/play_modes.h"
#include "player/shuffle.h"
#include "player/transport.h"
#include "tests/player/player_fixture.h"

namespace tunedex::testing {
namespace {

constexpr std::int32_t kTolerance = 28;  // two disc frames

class DemoSession : public PlayerFixture {
protected:
    void SetUp() override {
        std::string error;
        const auto cue = EnsureDemoDisc(Folder() / "demo", error);
        ASSERT_TRUE(cue) << error;
        InsertImage(*cue);
        Poll();
        ASSERT_TRUE(toc.loaded);
    }

    std::int32_t IntoTrack(int track) const { return Position() - TrackStart(toc, track); }
};

TEST_F(DemoSession, TheDiscIsReadAndShown) {
    EXPECT_EQ(toc.trackCount, 4);
    const int seconds[] = {21, 34, 17, 46};
    for (int t = 1; t <= 4; ++t) EXPECT_NEAR(TrackLength(toc, t), 1000 * seconds[t - 1], 20);
    view.RefreshDisplay();
    EXPECT_EQ(player.panel.trackField, "04");
    EXPECT_EQ(player.panel.totalTimeMs, toc.discLengthMs);
    EXPECT_EQ(view.Count("LookUpCurrentDisc"), 1);
}

TEST_F(DemoSession, TransportCommands) {
    Play(ctx);
    Ticks(5);
    EXPECT_EQ(player.panel.trackField, "01");
    EXPECT_NEAR(player.trackTime, 5000, kTolerance);

    NextTrack(ctx);
    Ticks(4);
    EXPECT_EQ(player.panel.trackField, "02");
    EXPECT_NEAR(IntoTrack(2), 4000, kTolerance);

    FastForward(ctx);
    Tick();
    EXPECT_NEAR(IntoTrack(2), 10000, kTolerance);
    Rewind(ctx);
    Tick();
    EXPECT_NEAR(IntoTrack(2), 6000, kTolerance);

    PreviousTrack(ctx);  // 6 s in: back to the start of track 2
    Tick();
    EXPECT_NEAR(IntoTrack(2), 1000, kTolerance);
    PreviousTrack(ctx);  // 1 s in: track 1
    Tick();
    EXPECT_EQ(player.panel.trackField, "01");

    Pause(ctx);
    Ticks(3);
    EXPECT_TRUE(player.panel.indicators.pause);
    EXPECT_NEAR(IntoTrack(1), 1000, kTolerance);
    Play(ctx);
    Tick();
    EXPECT_FALSE(player.panel.indicators.pause);
    EXPECT_NEAR(IntoTrack(1), 2000, kTolerance);

    TrackKey(ctx, 5004);
    Tick();
    EXPECT_EQ(player.panel.trackField, "04");
    EXPECT_EQ(player.panel.upcomingTracks[0], 0);

    StopPlayer(ctx, StopRefresh::Yes);
    EXPECT_EQ(player.panel.trackField, "04");
    EXPECT_EQ(player.trackTime, 0);
    Tick();
    EXPECT_FALSE(player.active);

    Eject(ctx);
    Poll();
    EXPECT_FALSE(toc.loaded);
    view.RefreshDisplay();
    EXPECT_EQ(player.panel.trackField, "00");
    EXPECT_EQ(player.panel.totalTimeMs, 0);
}

TEST_F(DemoSession, PlayModes) {
    Shuffle(ctx);
    Tick();
    EXPECT_TRUE(player.panel.indicators.shuffle);
    EXPECT_EQ(player.currentTrack, player.playOrder[0]);
    EXPECT_EQ(player.panel.upcomingTracks[0], player.playOrder[1]);
    NextTrack(ctx);
    Tick();
    EXPECT_EQ(player.currentTrack, player.playOrder[1]);
    StopPlayer(ctx, StopRefresh::Yes);
    EXPECT_FALSE(player.panel.indicators.shuffle);

    settings.IntroSeconds = 2;
    StartIntro(ctx);
    for (int track = 1; track <= 4; ++track) {
        Tick();
        EXPECT_EQ(player.currentTrack, track);
        EXPECT_TRUE(player.panel.indicators.intro);
        Ticks(2);
    }
    EXPECT_FALSE(player.intro);
    EXPECT_FALSE(player.active);

    ToggleRepeat(ctx);
    EXPECT_TRUE(player.panel.indicators.repeat);
    TrackKey(ctx, 5003);
    Ticks(18);  // through the end of track 3 into track 4 and on to the end of the disc
    EXPECT_EQ(player.currentTrack, 4);
    FastForward(ctx);
    Ticks(60);  // the disc ends and Repeat starts it again
    EXPECT_TRUE(player.active);
    EXPECT_LT(player.currentTrack, 4);

    ToggleLapMode(ctx);
    EXPECT_FALSE(player.panel.indicators.lap);
    EXPECT_EQ(player.trackTime,
              TrackLength(toc, player.currentTrack) - IntoTrack(player.currentTrack));
}

}  // namespace
}  // namespace tunedex::testing
