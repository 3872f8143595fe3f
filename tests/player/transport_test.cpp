/*
 * Runs the transport commands against a loaded audio disc and checks position, list index and mode
 * flags. The table cases start playback in disc order or from a program, seek to a place, pause if
 * asked, apply one move and compare the place reached. Places are given relative to tracks and
 * turned into disc time through the table of contents, so a disc has to be loaded first. Further
 * tests cover stopping, ejecting, choosing a track and the toggles.
 */
#include "player/transport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "player/cd_device.h"
#include "tests/player/case_name.h"
#include "tests/player/player_fixture.h"

namespace tunedex::testing {
namespace {

// A frame is 1/75 s, about 13.3 ms, so two make about 26.7 ms. That allows for positions rounded
// to whole frames, yet is far below the 5000 ms of a fast forward or rewind.
constexpr std::int32_t kTolerance = 28;  // two disc frames

// A place on the disc: ms after the start of a track, or before its end.
struct At {
    int track;
    std::int32_t ms;
    bool fromEnd = false;
};

// A place with fromEnd counts backwards: {2, 3000, true} is 3000 ms before the end of track 2. The
// track may be one past the last: Next on track 5 of five is expected at {6, 0}, the end of the
// disc.
std::int32_t Resolve(const DiscToc& toc, At at) {
    return at.fromEnd ? TrackEnd(toc, at.track) - at.ms : TrackStart(toc, at.track) + at.ms;
}

enum class Move { Previous, Next, FastForward, Rewind };

void Apply(Move move, PlayerContext& ctx) {
    switch (move) {
        case Move::Previous: PreviousTrack(ctx); break;
        case Move::Next: NextTrack(ctx); break;
        case Move::FastForward: FastForward(ctx); break;
        case Move::Rewind: Rewind(ctx); break;
    }
}

// In disc order the list index stays 0. In a program it has to follow the move, because a track
// can be listed twice and the position alone would not tell which entry is playing.
struct MoveCase {
    const char* name;
    std::vector<int> program;  // empty: disc order
    int listIndex;
    At from;
    Move move;
    // Also empty for a move refused at a limit. In disc order, fast forward may land 2500 ms
    // before the end of track 5 but not 1500 ms before it. In a list it is refused on the last
    // entry, and also once the index has reached the disc's track count: from index 5 of seven
    // entries on a five-track disc, the remaining entry is not entered.
    std::optional<At> to;  // nothing: the command does nothing
    int listIndexAfter;
    bool paused = false;  // paused at `from` before the command
};

// Also serves the plain TEST_F tests below, which have no case and so must not call GetParam.
class TransportMove : public PlayerFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TransportMove, GoesWhereTheUserExpects) {
    const MoveCase& c = GetParam();
    LoadAudioDisc({10, 10, 10, 10, 10});
    if (c.program.empty()) {
        Play(ctx);
    } else {
        StartProgram(c.program, c.listIndex);
    }
    Tick();
    ASSERT_TRUE(player.active);
    // The position SeekTo returns is kept, not the one asked for, because a refused move is
    // compared exactly, without the tolerance.
    const std::int32_t before = SeekTo(Resolve(toc, c.from));
    if (c.paused) Pause(ctx);

    Apply(c.move, ctx);

    if (c.to) {
        EXPECT_NEAR(Position(), Resolve(toc, *c.to), kTolerance);
    } else {
        EXPECT_EQ(Position(), before);
    }
    EXPECT_EQ(player.listIndex, c.listIndexAfter);
    // A move plays on from where it went; one that does nothing keeps the pause.
    EXPECT_EQ(player.paused, c.paused && !c.to);
    // Holds for both outcomes: after a refused move Play ends the pause, and after a successful
    // one the player is already running and Play must not disturb it. Either way one second adds
    // 1000 ms.
    if (c.paused) {
        const std::int32_t now = Position();
        Play(ctx);
        AdvanceSecond();
        EXPECT_NEAR(Position(), now + 1000, kTolerance);
    }
}

// Previous goes back a track before 3000 ms and restarts the current one from 3000 ms on; track 1
// in disc order and the first list entry restart at either time. Fast forward and rewind jump 5000
// ms, and what is left at a track's edge carries over: from 3000 ms before the end of track 2,
// fast forward lands 2000 ms into the next track or list entry. In a list, neighbours are entries,
// so rewinding from track 1 can land near the end of track 3.
INSTANTIATE_TEST_SUITE_P(
    Transport, TransportMove,
    ::testing::Values(
        MoveCase{"PreviousAt2_9sGoesBack", {}, 0, {4, 2900}, Move::Previous, At{3, 0}, 0},
        MoveCase{"PreviousAt3_0sRestarts", {}, 0, {4, 3000}, Move::Previous, At{4, 0}, 0},
        MoveCase{"PreviousEarlyOnTrack1Restarts", {}, 0, {1, 1000}, Move::Previous, At{1, 0}, 0},
        MoveCase{"PreviousLateOnTrack1Restarts", {}, 0, {1, 6000}, Move::Previous, At{1, 0}, 0},
        MoveCase{"PreviousEarlyInListEntry", {5, 2}, 1, {2, 1000}, Move::Previous, At{5, 0}, 0},
        MoveCase{"PreviousLateInListEntry", {5, 2}, 1, {2, 4000}, Move::Previous, At{2, 0}, 1},
        MoveCase{"PreviousFirstListEntry", {5, 2}, 0, {5, 1000}, Move::Previous, At{5, 0}, 0},
        MoveCase{"NextInDiscOrder", {}, 0, {2, 4000}, Move::Next, At{3, 0}, 0},
        MoveCase{"NextOnLastTrackGoesToTheEnd", {}, 0, {5, 4000}, Move::Next, At{6, 0}, 0},
        MoveCase{"NextListEntry", {4, 1, 3}, 0, {4, 4000}, Move::Next, At{1, 0}, 1},
        MoveCase{"NextOnLastListEntry", {4, 1, 3}, 2, {3, 4000}, Move::Next, std::nullopt, 2},
        MoveCase{"FastForwardInsideTrack", {}, 0, {2, 1000}, Move::FastForward, At{2, 6000}, 0},
        MoveCase{
            "FastForwardAcrossTracks", {}, 0, {2, 3000, true}, Move::FastForward, At{3, 2000}, 0},
        MoveCase{"FastForwardIntoNextListEntry",
                 {2, 4},
                 0,
                 {2, 3000, true},
                 Move::FastForward,
                 At{4, 2000},
                 1},
        MoveCase{"FastForwardAtLastListEntry",
                 {2, 4},
                 1,
                 {4, 3000, true},
                 Move::FastForward,
                 std::nullopt,
                 1},
        MoveCase{"FastForwardWithinDiscLength",
                 {},
                 0,
                 {5, 7500, true},
                 Move::FastForward,
                 At{5, 2500, true},
                 0},
        MoveCase{"FastForwardBeyondDiscLength",
                 {},
                 0,
                 {5, 6500, true},
                 Move::FastForward,
                 std::nullopt,
                 0},
        MoveCase{"RewindInsideTrack", {}, 0, {3, 7000}, Move::Rewind, At{3, 2000}, 0},
        MoveCase{"RewindIntoPreviousTrack", {}, 0, {4, 2000}, Move::Rewind, At{3, 3000, true}, 0},
        MoveCase{"RewindIntoPreviousListEntry",
                 {2, 4},
                 1,
                 {4, 2000},
                 Move::Rewind,
                 At{2, 3000, true},
                 0},
        MoveCase{"RewindAtFirstListEntry", {3, 1}, 0, {3, 2000}, Move::Rewind, std::nullopt, 0},
        MoveCase{"FastForwardAcrossEntriesStopsAtTheTrackCount",
                 {1, 2, 3, 4, 5, 2, 3},
                 5,
                 {2, 3000, true},
                 Move::FastForward,
                 std::nullopt,
                 5},
        MoveCase{"RewindBelowZero", {}, 0, {1, 2000}, Move::Rewind, std::nullopt, 0},
        MoveCase{"RewindIntoTheLeadInPlaysTrack1", {}, 0, {1, 4000}, Move::Rewind, At{1, 0}, 0},
        MoveCase{"RewindJustAfterTheLeadIn", {}, 0, {1, 5500}, Move::Rewind, At{1, 500}, 0},
        MoveCase{"RewindFromTrack1IntoPreviousListEntry",
                 {3, 1},
                 1,
                 {1, 4000},
                 Move::Rewind,
                 At{3, 1000, true},
                 0},
        MoveCase{"PausedNextPlaysTheNextTrack", {}, 0, {2, 4000}, Move::Next, At{3, 0}, 0, true},
        MoveCase{"PausedPreviousRestarts", {}, 0, {2, 4000}, Move::Previous, At{2, 0}, 0, true},
        MoveCase{"PausedNextOnLastListEntry",
                 {4, 1, 3},
                 2,
                 {3, 4000},
                 Move::Next,
                 std::nullopt,
                 2,
                 true},
        MoveCase{"PausedFastForwardInsideTrack",
                 {},
                 0,
                 {2, 1000},
                 Move::FastForward,
                 At{2, 6000},
                 0,
                 true},
        MoveCase{"PausedFastForwardAtLastListEntry",
                 {2, 4},
                 1,
                 {4, 3000, true},
                 Move::FastForward,
                 std::nullopt,
                 1,
                 true},
        MoveCase{"PausedFastForwardBeyondDiscLength",
                 {},
                 0,
                 {5, 6500, true},
                 Move::FastForward,
                 std::nullopt,
                 0,
                 true},
        MoveCase{"PausedRewindAtFirstListEntry",
                 {3, 1},
                 0,
                 {3, 2000},
                 Move::Rewind,
                 std::nullopt,
                 0,
                 true},
        MoveCase{"PausedRewindBelowZero", {}, 0, {1, 2000}, Move::Rewind, std::nullopt, 0, true},
        MoveCase{"PausedRewindIntoTheLeadIn", {}, 0, {1, 4000}, Move::Rewind, At{1, 0}, 0, true}),
    CaseName());

TEST_F(TransportMove, MovesNeedAPlayingDiscOutsideIntro) {
    LoadAudioDisc({10, 10, 10});
    const std::int32_t stopped = Position();
    // Next is left out because on a stopped disc it starts playback.
    for (Move move : {Move::Previous, Move::FastForward, Move::Rewind}) Apply(move, ctx);
    EXPECT_EQ(Position(), stopped);

    Play(ctx);
    Tick();
    player.intro = true;
    // From 4000 ms into track 2 each move would have somewhere to go: the track's start, track 3,
    // 5000 ms on, or back into track 1. An unchanged position therefore comes from intro mode.
    const std::int32_t playing = SeekTo(TrackStart(toc, 2) + 4000);
    for (Move move : {Move::Previous, Move::Next, Move::FastForward, Move::Rewind}) {
        Apply(move, ctx);
    }
    EXPECT_EQ(Position(), playing);
}

// Track 1 does not start at time zero. Rewinding 5000 ms from 4000 ms into it gives a time before
// the track but not below zero, which is moved up to the track's start; from 2000 ms in, the
// target is below zero and the command is refused. The tick afterwards shows that playback goes on
// normally.
TEST_F(TransportMove, RewindIntoTheLeadInPlaysOnThroughTrack1) {
    LoadAudioDisc({10, 10});
    Play(ctx);
    Tick();
    SeekTo(TrackStart(toc, 1) + 4000);
    Rewind(ctx);
    Tick();
    EXPECT_TRUE(player.active);
    EXPECT_EQ(PlayingTrack(), 1);
    EXPECT_NEAR(Position(), TrackStart(toc, 1) + 1000, kTolerance);
}

// Without earlier playback there is no current track to move on from, so Next begins at track 1,
// not track 2.
TEST_F(TransportMove, NextWhileStoppedStartsPlaying) {
    LoadAudioDisc({10, 10, 10});
    NextTrack(ctx);
    Tick();
    EXPECT_TRUE(player.active);
    EXPECT_EQ(PlayingTrack(), 1);
}

TEST_F(TransportMove, PauseHoldsThePositionAndPlayResumes) {
    LoadAudioDisc({10, 10});
    Play(ctx);
    Ticks(2);
    Pause(ctx);
    EXPECT_TRUE(player.paused);
    const std::int32_t held = Position();
    Ticks(3);
    EXPECT_EQ(Position(), held);
    // A paused player still counts as active, so ticks that see no progress must not end playback.
    EXPECT_TRUE(player.active);
    Pause(ctx);  // does not toggle
    EXPECT_TRUE(player.paused);
    Play(ctx);
    Tick();
    EXPECT_FALSE(player.paused);
    EXPECT_NEAR(Position(), held + 1000, kTolerance);
}

TEST_F(TransportMove, PlayWhilePlayingChangesNothing) {
    LoadAudioDisc({10, 10, 10});
    StartProgram({3, 1});
    Tick();
    EXPECT_EQ(PlayingTrack(), 3);
    Play(ctx);  // already playing: nothing
    Tick();
    // One tick before and one after the second Play give 2000 ms. A restart of the track would
    // show about 1000, and a change to disc order another track.
    EXPECT_NEAR(Position(), TrackStart(toc, 3) + 2000, kTolerance);
}

// Separates the two uses of list mode: shuffle sets listMode alone and loses it on a stop, while a
// program also has programMode set and keeps both.
struct StopCase {
    const char* name;
    bool program;
    bool listModeAfter;
};

class StopPlay : public PlayerFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopPlay, ReturnsToTheStartOfTheDisc) {
    LoadAudioDisc({10, 10, 10});
    if (GetParam().program) {
        StartProgram({2, 3});
    } else {
        player.listMode = true;  // shuffle
        player.playOrder = {2, 3};
        Play(ctx);
    }
    Tick();
    // Pause and intro are both set so that the stop has to clear them. Refreshes are counted from
    // just before the stop, which leaves out those of the setup.
    Pause(ctx);
    player.intro = true;
    const int refreshes = view.refreshCount;

    StopPlayer(ctx, StopRefresh::Yes);

    EXPECT_EQ(view.refreshCount, refreshes + 1);
    EXPECT_FALSE(player.active);
    EXPECT_FALSE(player.paused);
    EXPECT_FALSE(player.intro);
    EXPECT_EQ(player.listIndex, 0);
    EXPECT_EQ(player.listMode, GetParam().listModeAfter);
    EXPECT_EQ(player.programMode, GetParam().program);
    EXPECT_EQ(Position(), TrackStart(toc, 1));
    // A plain "play cdrom" now starts at track 1, as in disc order.
    player.listMode = false;
    Play(ctx);
    Tick();
    EXPECT_EQ(PlayingTrack(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, StopPlay,
                         ::testing::Values(StopCase{"ShuffleEnds", false, false},
                                           StopCase{"ProgramStays", true, true}),
                         CaseName());

TEST_F(StopPlay, DoesNothingWhenStoppedUnlessForced) {
    LoadAudioDisc({10, 10});
    // Works as a marker: a plain stop on a stopped player must neither clear it nor refresh the
    // view, while the forced stop does both.
    player.intro = true;
    StopPlayer(ctx, StopRefresh::Yes);
    EXPECT_EQ(view.refreshCount, 0);
    EXPECT_TRUE(player.intro);
    ForceStopPlayer(ctx);
    EXPECT_EQ(view.refreshCount, 1);
    EXPECT_FALSE(player.intro);
}

TEST_F(StopPlay, EjectStopsAndEmptiesTheDriveAndASecondEjectPutsTheImageBack) {
    LoadAudioDisc({10, 10});
    Play(ctx);
    Tick();
    player.repeat = true;
    Eject(ctx);
    EXPECT_FALSE(player.active);
    // Playback has to stop at once, but the unloaded contents, the cleared repeat and the view's
    // notice are expected only after the drive has been polled.
    Poll();
    EXPECT_FALSE(toc.loaded);
    EXPECT_FALSE(player.repeat);
    EXPECT_EQ(view.Count("ClearCurrentDisc"), 1);
    Eject(ctx);  // the open tray closes with the same image in it
    Poll();
    EXPECT_TRUE(toc.loaded);
    EXPECT_EQ(toc.trackCount, 2);
    EXPECT_FALSE(player.active);
}

TEST_F(StopPlay, PlayTrackLeavesListAndIntroModes) {
    LoadAudioDisc({10, 10, 10});
    StartProgram({3, 1});
    player.intro = true;
    // The range is checked before the modes change: track 4 of three leaves the list as it was,
    // while a valid track ends list, program and intro modes together.
    PlayTrack(ctx, 4);  // beyond the disc: ignored
    EXPECT_TRUE(player.listMode);
    PlayTrack(ctx, 2);
    Tick();
    EXPECT_FALSE(player.listMode);
    EXPECT_FALSE(player.programMode);
    EXPECT_FALSE(player.intro);
    EXPECT_EQ(PlayingTrack(), 2);
}

TEST_F(StopPlay, RepeatNeedsADiscLapModeDoesNot) {
    ToggleRepeat(ctx);
    EXPECT_FALSE(player.repeat);
    ToggleLapMode(ctx);
    // Relies on lapMode starting out true, so that one toggle without a disc turns it off.
    EXPECT_FALSE(player.lapMode);
    LoadAudioDisc({10});
    ToggleRepeat(ctx);
    EXPECT_TRUE(player.repeat);
    // One refresh for each toggle, the refused repeat included. Loading a disc adds none, as the
    // count of 0 in DoesNothingWhenStoppedUnlessForced shows.
    EXPECT_EQ(view.refreshCount, 3);
}

}  // namespace
}  // namespace tunedex::testing
