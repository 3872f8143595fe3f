/*
 * Runs the volume dialog's handler against scripted controls and scripted devices, with no window
 * or sound hardware. Each test fills the settings and devices, opens the handler, which reads the
 * devices, and then sends notices as a user's clicks and scrolls would. Results are read back from
 * three places that must agree: the 16-bit channels in the settings, the packed volumes in the
 * devices and the bar positions. Two tables cover opening with devices absent and sequences of
 * moves with the channels locked or unlocked.
 */
#include "player/volume_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/mci/channel_volume.h"
#include "tests/dialogs/scripted_dialog_controls.h"
#include "tests/player/scripted_aux_volume.h"

namespace tunedex::testing {
namespace {

// These serve both as the ids of the clicked buttons and as the results the dialog ends with.
constexpr int kOk = 1;
constexpr int kCancel = 2;
// Index i here names the same channel as index i of Channels, which the loops over both rely on.
// Entries 0 and 1 are one locked pair, 2 and 3 the other.
constexpr int kBars[] = {kVolumeCdLeftBar, kVolumeCdRightBar, kVolumeLineInLeftBar,
                         kVolumeLineInRightBar};

// CD-audio left and right, line-in left and right, in the order of the bars.
using Channels = std::array<std::uint16_t, 4>;

// Puts a bar step into the high byte of a channel: Byte(40) is 0x2800 and Byte(255) is 0xFF00,
// which is 255 short of the full 65535. The value must lie in 0 to 255, since 256 would wrap to 0.
constexpr std::uint16_t Byte(int value) {
    return static_cast<std::uint16_t>(value * 256);
}

class VolumeDialogTest : public ::testing::Test {
protected:
    // Both the settings and the devices hold `channels`.
    void Hold(const Channels& channels, bool locked) {
        // Has to run before Open, because opening reads the devices and takes the starting values
        // from them.
        Store(channels);
        settings.VolumeLockedLR = locked ? 1 : 0;
        aux.volumes[kAuxCdAudio] = PackVolume(channels[0], channels[1]);
        aux.volumes[kAuxLineIn] = PackVolume(channels[2], channels[3]);
    }
    // Fills the settings alone, so a test can give the devices other values and see which side
    // wins.
    void Store(const Channels& channels) {
        settings.VolumeCDLeft = channels[0];
        settings.VolumeCDRight = channels[1];
        settings.VolumeLineInLeft = channels[2];
        settings.VolumeLineInRight = channels[3];
    }
    Channels Stored() const {
        return {settings.VolumeCDLeft, settings.VolumeCDRight, settings.VolumeLineInLeft,
                settings.VolumeLineInRight};
    }
    std::array<int, 4> BarPositions() const {
        std::array<int, 4> positions{};
        for (std::size_t i = 0; i < 4; ++i) positions[i] = controls.Value(kBars[i]);
        return positions;
    }

    // Builds a new handler each time, so a test that loops starts again with fresh opening values.
    // The handler works on the fixture's own settings and aux, which is why the tests can read its
    // results there.
    void Open() {
        handler = VolumeDialogProc(settings, aux, [this] { ++helpRequests; });
        handler.opened(controls);
    }
    // The handler must report each notice sent this way as handled, including those that change
    // nothing.
    void Notify(int id, ControlNotice notice) {
        EXPECT_TRUE(handler.command(controls, id, notice)) << id;
    }
    // A drag leaves the thumb where the mouse is before the bar tells the handler.
    void Drag(int bar, int position, ControlNotice notice) {
        // Writes the position straight into the bar instead of through SetValue, so it is not
        // clamped to the range.
        controls.bars[bar].value = position;
        Notify(bar, notice);
    }
    // The box flips before the notice goes out, so the handler finds the new state when it reads
    // the box.
    void ClickLock() {
        controls.checked[kVolumeLockBox] = !controls.Checked(kVolumeLockBox);
        Notify(kVolumeLockBox, ControlNotice::Clicked);
    }

    Settings settings;
    ScriptedAuxVolume aux;
    ScriptedDialogControls controls;
    // Declared after the settings and devices it works on, and so destroyed before them.
    DialogHandler handler;
    int helpRequests = 0;
};

struct OpenCase {
    const char* name;
    std::vector<unsigned> present;  // the devices that can be read
    std::array<bool, 4> enabled;    // the four bars after opening
    Channels stored;                // the settings after opening
    std::array<int, 4> positions;   // of the enabled bars
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeOpening : public VolumeDialogTest, public ::testing::WithParamInterface<OpenCase> {};

// The settings hold other values than the devices: opening reads the devices into them.
TEST_P(VolumeOpening, ReadsTheDevicesAndDisablesTheBarsOfOnesThatCannotBeRead) {
    const OpenCase& c = GetParam();
    Store({0x0101, 0x0202, 0x0303, 0x0404});
    // Indexed by device number. The low bytes 0x34 and 0xFF show that opening stores the full 16
    // bits, although a bar can show only the high byte.
    const std::uint32_t held[] = {PackVolume(0x1234, 0xFF00), PackVolume(0x0000, 0x80FF)};
    for (const unsigned device : c.present) aux.volumes[device] = held[device];
    Open();
    // A device that cannot be read leaves its settings alone: without line-in they stay 0x0303 and
    // 0x0404.
    EXPECT_EQ(Stored(), c.stored);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(controls.Enabled(kBars[i]), c.enabled[i]) << kBars[i];
        // The range is set for disabled bars too, so it is checked outside the condition below.
        EXPECT_EQ(controls.bars[kBars[i]].minimum, 0) << kBars[i];
        EXPECT_EQ(controls.bars[kBars[i]].maximum, 255) << kBars[i];
        // Bars run downwards, with full volume at 0: 0x1234 gives 255 - 0x12 = 237 and 0xFF00
        // gives 0. For disabled bars the table's zeros are fillers and are not compared.
        if (c.enabled[i]) {
            EXPECT_EQ(controls.Value(kBars[i]), c.positions[i]) << kBars[i];
        }
    }
    EXPECT_TRUE(aux.sets.empty()) << "opening sets nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeOpening,
                         ::testing::Values(OpenCase{"BothDevices",
                                                    {0, 1},
                                                    {true, true, true, true},
                                                    {0x1234, 0xFF00, 0x0000, 0x80FF},
                                                    {255 - 0x12, 0, 255, 255 - 0x80}},
                                           OpenCase{"NoLineIn",
                                                    {0},
                                                    {true, true, false, false},
                                                    {0x1234, 0xFF00, 0x0303, 0x0404},
                                                    {255 - 0x12, 0, 0, 0}},
                                           OpenCase{"NoCdAudio",
                                                    {1},
                                                    {false, false, true, true},
                                                    {0x0101, 0x0202, 0x0000, 0x80FF},
                                                    {0, 0, 255, 255 - 0x80}},
                                           OpenCase{"NoDevices",
                                                    {},
                                                    {false, false, false, false},
                                                    {0x0101, 0x0202, 0x0303, 0x0404},
                                                    {0, 0, 0, 0}}));

TEST_F(VolumeDialogTest, LockLRShowsAndChangesTheSettingWhateverEndsTheDialog) {
    for (const bool locked : {true, false}) {
        Hold({0, 0, 0, 0}, locked);
        // Drops the box state and the recorded End of the round before.
        controls = {};
        Open();
        EXPECT_EQ(controls.Checked(kVolumeLockBox), locked);
        ClickLock();
        EXPECT_EQ(settings.VolumeLockedLR, locked ? 0 : 1);
        Notify(kCancel, ControlNotice::Clicked);
        EXPECT_EQ(settings.VolumeLockedLR, locked ? 0 : 1) << "Cancel keeps the lock";
    }
}

// One step of the user: a scroll code on a bar (`thumb`: where a drag holds the thumb), or a
// click on Lock L/R (bar 0).
struct Step {
    // The move test takes 0 to mean a click on the lock, so this works only while no bar has the
    // id 0.
    int bar;
    ControlNotice code = ControlNotice::Clicked;
    int thumb = 0;
};

struct MoveCase {
    const char* name;
    Channels start;  // in the settings and the devices
    bool locked;
    std::vector<Step> steps;
    Channels after;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeMoves : public VolumeDialogTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(VolumeMoves, SetTheChannelsBarsAndDevices) {
    const MoveCase& c = GetParam();
    Hold(c.start, c.locked);
    Open();
    // Counts scrolls but not lock clicks. As the number of sets must stay twice this count, a lock
    // click followed by a move also proves that the click itself set nothing.
    std::size_t moves = 0;
    for (const Step& step : c.steps) {
        if (step.bar == 0) {
            ClickLock();
            continue;
        }
        // Line and page steps go through Drag too, with the thumb at its default 0.
        // LockedLineUpMovesBoth still expects 40 to become 41, so such a step must start from the
        // stored channel and not from the bar's position, which would already mean full volume.
        Drag(step.bar, step.thumb, step.code);
        ++moves;
        // Every move sets both devices, the CD first.
        ASSERT_EQ(aux.sets.size(), 2 * moves);
        // After the first move these are entries 0 and 1, after the second 2 and 3. The size check
        // above must stop the test first, or the indexes could run past the end.
        EXPECT_EQ(aux.sets[2 * moves - 2].first, kAuxCdAudio);
        EXPECT_EQ(aux.sets[2 * moves - 1].first, kAuxLineIn);
    }
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(aux.volumes[kAuxCdAudio], PackVolume(c.after[0], c.after[1]));
    EXPECT_EQ(aux.volumes[kAuxLineIn], PackVolume(c.after[2], c.after[3]));
    std::array<int, 4> positions{};
    // Dropping the low byte gives the position: 0x64AB has the high byte 100, so its bar stands at
    // 155. This covers the partner's bar as well, which the handler has to move itself.
    for (std::size_t i = 0; i < 4; ++i) positions[i] = 255 - (c.after[i] >> 8);
    EXPECT_EQ(BarPositions(), positions);
}

// Up means louder: a line up adds 1 to the high byte and a page up adds 30, each stopping at 255.
// Down does the reverse and stops at 0, so a page from 225 gives 255 and one from 30 gives 0.
constexpr ControlNotice kUp = ControlNotice::ScrollLineUp;
constexpr ControlNotice kDown = ControlNotice::ScrollLineDown;
constexpr ControlNotice kPageUp = ControlNotice::ScrollPageUp;
constexpr ControlNotice kPageDown = ControlNotice::ScrollPageDown;
// While tracking, the locked difference stays as it was when the drag began. From 40 and 100,
// dragging the left to position 0 gives 0xFF00 and a partner clamped from 80640 to 65535; dragging
// on to 200 gives 55 and 115, so the difference of 60 survives the clamp.
constexpr ControlNotice kTrack = ControlNotice::ScrollThumbTrack;
// Releasing the thumb takes the difference anew. After the drag to position 0 it is 65535 - 65280
// = 255, so a line down then gives Byte(254) and Byte(254) + 255.
constexpr ControlNotice kRelease = ControlNotice::ScrollThumbPosition;
constexpr int kCdL = kVolumeCdLeftBar;
constexpr int kCdR = kVolumeCdRightBar;
constexpr int kLineR = kVolumeLineInRightBar;

// When locked, the partner is the moved channel plus a full 16-bit difference. From 0x28FF and
// 0x1234 the difference is -5835; the scroll rewrites the left as 0x2800, or 10240, and the right
// becomes 4405. Locking after a free move takes the difference as it is then: left at 255 and
// right at 100 differ by 155, so one line down gives 254 and 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeMoves,
    ::testing::Values(MoveCase{"LockedLineUpMovesBoth",
                               {Byte(40), Byte(100), 0, 0},
                               true,
                               {{kCdL, kUp}},
                               {Byte(41), Byte(101), 0, 0}},
                      MoveCase{"LockedToTheTopClampsThePartner",
                               {Byte(40), Byte(100), 0, 0},
                               true,
                               {{kCdL, kTrack, 0}},
                               {Byte(255), 65535, 0, 0}},
                      MoveCase{"LockedPartnerStopsAtSilence",
                               {Byte(100), Byte(40), 0, 0},
                               true,
                               {{kCdL, kTrack, 255}},
                               {0, 0, 0, 0}},
                      MoveCase{"TheRightBarLeadsItsPartnerToo",
                               {Byte(40), Byte(100), 0, 0},
                               true,
                               {{kCdR, kDown}},
                               {Byte(39), Byte(99), 0, 0}},
                      MoveCase{"UnlockedKeepsThePartnerExactly",
                               {Byte(40), 0x64AB, 0x0102, 0x0304},
                               false,
                               {{kCdL, kUp}},
                               {Byte(41), 0x64AB, 0x0102, 0x0304}},
                      MoveCase{"ADragKeepsTheDifferenceFromOpening",
                               {Byte(40), Byte(100), 0, 0},
                               true,
                               {{kCdL, kTrack, 0}, {kCdL, kTrack, 200}},
                               {Byte(55), Byte(115), 0, 0}},
                      MoveCase{"TheEndOfADragTakesTheDifferenceAsItIsThen",
                               {Byte(40), Byte(100), 0, 0},
                               true,
                               {{kCdL, kTrack, 0}, {kCdL, kRelease, 0}, {kCdL, kDown}},
                               {Byte(254), Byte(254) + 255, 0, 0}},
                      MoveCase{"LockingTakesTheDifferenceOfTheLastMove",
                               {Byte(40), Byte(100), 0, 0},
                               false,
                               {{kCdL, kTrack, 0}, {0}, {kCdL, kDown}},
                               {Byte(254), Byte(99), 0, 0}},
                      MoveCase{"PagesStepThirty",
                               {Byte(100), Byte(100), 0, 0},
                               false,
                               {{kCdL, kPageUp}, {kCdR, kPageDown}},
                               {Byte(130), Byte(70), 0, 0}},
                      MoveCase{"PagesStopAtTheEnds",
                               {Byte(225), Byte(30), 0, 0},
                               false,
                               {{kCdL, kPageUp}, {kCdR, kPageDown}},
                               {Byte(255), 0, 0, 0}},
                      MoveCase{"LinesStopAtTheEnds",
                               {Byte(255), 0, 0, 0},
                               false,
                               {{kCdL, kUp}, {kCdR, kDown}},
                               {Byte(255), 0, 0, 0}},
                      MoveCase{"OtherCodesRewriteTheChannelFromItsByte",
                               {0x28FF, 0x1234, 0, 0},
                               false,
                               {{kCdL, ControlNotice::ScrollTop}},
                               {0x2800, 0x1234, 0, 0}},
                      MoveCase{"TheLockedDifferenceKeepsLowBytes",
                               {0x28FF, 0x1234, 0, 0},
                               true,
                               {{kCdL, ControlNotice::ScrollBottom}},
                               {0x2800, 0x2800 + 0x1234 - 0x28FF, 0, 0}},
                      MoveCase{"LineInBarsMoveOnlyTheLineInput",
                               {0x1111, 0x2222, Byte(40), Byte(100)},
                               true,
                               {{kLineR, kUp}},
                               {0x1111, 0x2222, Byte(41), Byte(101)}}));

TEST_F(VolumeDialogTest, ValueChangesThatTheHandlerCausesAreNoMoves) {
    Hold({Byte(40), Byte(100), 0, 0}, true);
    Open();
    // The handler repositions bars itself, so a Changed notice treated as a move would set the
    // devices again. It has to be accepted but have no effect.
    Notify(kCdL, ControlNotice::Changed);
    EXPECT_TRUE(aux.sets.empty());
    EXPECT_EQ(Stored(), (Channels{Byte(40), Byte(100), 0, 0}));
}

TEST_F(VolumeDialogTest, CancelPutsBackTheExactValuesOfOpening) {
    // The low bytes are not zero on purpose. A move clears the low byte of the channel it moves,
    // so Cancel can get these values back only from a copy kept since opening, not from the bars.
    const Channels opening{0x12AB, 0x34CD, 0x0101, 0xFEFE};
    for (const bool lineIn : {true, false}) {
        Hold(opening, true);
        // Without its entry the line-in device cannot be read, but the settings still hold the
        // opening values for it.
        if (!lineIn) aux.volumes.erase(kAuxLineIn);
        // Clears the sets of the round before, so the count and the last two entries below belong
        // to this one.
        aux.sets.clear();
        controls = {};
        Open();
        Drag(kCdL, 0, kTrack);
        // Ending the drag makes the clamped difference the current one, so moving the bars back
        // would not restore the right channel.
        Drag(kCdL, 0, kRelease);
        Notify(kCdR, kPageDown);
        if (lineIn) Notify(kLineR, kUp);
        // Makes sure the moves changed something, as the comparison after Cancel would otherwise
        // prove nothing.
        ASSERT_NE(Stored(), opening);
        Notify(kCancel, ControlNotice::Clicked);
        EXPECT_EQ(Stored(), opening) << lineIn;
        ASSERT_GE(aux.sets.size(), 2u);
        // Cancel sends both devices their opening volumes, the CD first, even in the round where
        // line-in could not be read.
        const auto last = aux.sets.size() - 1;
        EXPECT_EQ(aux.sets[last - 1],
                  std::make_pair(unsigned{kAuxCdAudio}, PackVolume(0x12AB, 0x34CD)));
        EXPECT_EQ(aux.sets[last], std::make_pair(unsigned{kAuxLineIn}, PackVolume(0x0101, 0xFEFE)));
        // Only the CD device is compared, since line-in has no entry at the start of the second
        // round.
        EXPECT_EQ(aux.volumes[kAuxCdAudio], PackVolume(0x12AB, 0x34CD)) << lineIn;
        EXPECT_EQ(controls.ended, std::vector<int>{kCancel});
    }
}

TEST_F(VolumeDialogTest, OkKeepsTheVolumesAsSet) {
    Hold({Byte(40), Byte(100), 0, 0}, true);
    Open();
    Notify(kCdL, kUp);
    // Taken after the move, so that any further set could come only from OK.
    const std::size_t sets = aux.sets.size();
    Notify(kOk, ControlNotice::Clicked);
    EXPECT_EQ(Stored(), (Channels{Byte(41), Byte(101), 0, 0}));
    EXPECT_EQ(aux.sets.size(), sets) << "OK sets nothing more";
    EXPECT_EQ(controls.ended, std::vector<int>{kOk});
}

TEST_F(VolumeDialogTest, HelpAsksTheMainWindowAndLeavesTheDialogOpen) {
    Hold({0, 0, 0, 0}, true);
    Open();
    // The callback given in Open counts the request. An empty list of ends shows that the dialog
    // was not closed by it.
    Notify(kVolumeHelpButton, ControlNotice::Clicked);
    EXPECT_EQ(helpRequests, 1);
    EXPECT_TRUE(controls.ended.empty());
}

}  // namespace
}  // namespace tunedex::testing
