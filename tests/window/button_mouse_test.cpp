/*
 * Plays mouse events against the panel's button table without a window. Each call of
 * HandleButtonMouse gets the same ButtonMouseState, changes it, and returns an outcome with the
 * faces to redraw and perhaps a command. The sequences check which commands fire and what state is
 * left; the single tests look at the faces after each step, and the last two check the table
 * itself.
 */
#include "app/window/button_mouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace tunedex {
namespace {

// leftDown tells whether the left button is down once the event has happened, so it is true for a
// press and false for a release.
struct MouseStep {
    ButtonMouseEvent event;
    int x;
    int y;
    bool leftDown;
};

struct MouseCase {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }
    std::vector<MouseStep> steps;
    std::vector<int> commands;  // every command fired, in order
    // Index of the button still held down, or -1 for none.
    int pressedAfter;
};

constexpr int kPlayX = 250, kPlayY = 148;  // inside BTN_PLAY_
constexpr int kStopX = 380, kStopY = 148;  // inside BTN_STOP_
constexpr int kOffX = 20, kOffY = 120;     // on the panel, over no button

class ButtonMouseSequence : public ::testing::TestWithParam<MouseCase> {};

// The command belongs to the button under the release, not the one under the press: pressing Play
// (106) and letting go on Stop fires 108.
TEST_P(ButtonMouseSequence, FiresTheCommandOfTheButtonReleasedOn) {
    ButtonMouseState state;
    std::vector<int> fired;
    // One state serves all steps of a case, since a release can be judged only by what came before
    // it.
    for (const MouseStep& step : GetParam().steps) {
        const ButtonMouseOutcome outcome =
            HandleButtonMouse(state, step.event, step.x, step.y, step.leftDown, PanelButtons());
        if (outcome.command) fired.push_back(*outcome.command);
    }
    EXPECT_EQ(fired, GetParam().commands);
    EXPECT_EQ(state.pressedButton, GetParam().pressedAfter);
    // Whatever the sequence, the mouse must not stay captured once it is over.
    EXPECT_FALSE(state.mouseCaptured);
}

using E = ButtonMouseEvent;
// A press that starts on no button still counts: dragged onto Stop and released there, it fires
// 108. A release with no press before it fires nothing, even over Play, and neither do moves with
// the left button up. In the drag from Play to Stop, x = 330 is already past Play's right edge at
// 304.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonMouseSequence,
    ::testing::Values(
        MouseCase{"ClickPlay",
                  {{E::Press, kPlayX, kPlayY, true}, {E::Release, kPlayX, kPlayY, false}},
                  {106},
                  -1},
        MouseCase{"PressPlayDragToStop",
                  {{E::Press, kPlayX, kPlayY, true},
                   {E::Move, 330, 148, true},
                   {E::Move, kStopX, kStopY, true},
                   {E::Release, kStopX, kStopY, false}},
                  {108},
                  -1},
        MouseCase{"PressDragOffRelease",
                  {{E::Press, kPlayX, kPlayY, true},
                   {E::Move, kOffX, kOffY, true},
                   {E::Release, kOffX, kOffY, false}},
                  {},
                  -1},
        MouseCase{"DragOffAndBackFires",
                  {{E::Press, kPlayX, kPlayY, true},
                   {E::Move, kOffX, kOffY, true},
                   {E::Move, kPlayX, kPlayY, true},
                   {E::Release, kPlayX, kPlayY, false}},
                  {106},
                  -1},
        MouseCase{"PressOffDragOntoButtonFires",
                  {{E::Press, kOffX, kOffY, true},
                   {E::Move, kStopX, kStopY, true},
                   {E::Release, kStopX, kStopY, false}},
                  {108},
                  -1},
        MouseCase{"MoveWithoutButtonDoesNothing",
                  {{E::Move, kPlayX, kPlayY, false}, {E::Move, kStopX, kStopY, false}},
                  {},
                  -1},
        MouseCase{"TrackKeyPlusTenOnItsCorner",
                  {{E::Press, 570, 138, true}, {E::Release, 570, 138, false}},
                  {5100},
                  -1},
        MouseCase{"ReleaseWithoutPressDoesNothing", {{E::Release, kPlayX, kPlayY, false}}, {}, -1}),
    [](const ::testing::TestParamInfo<MouseCase>& param) { return std::string(param.param.name); });

TEST(ButtonMouse, HeldButtonShowsPressedAndPopsUpWhenDraggedOff) {
    ButtonMouseState state;
    // The faces list holds just the buttons whose look changed in this call: one entry here,
    // button 5 going down.
    ButtonMouseOutcome press =
        HandleButtonMouse(state, E::Press, kPlayX, kPlayY, true, PanelButtons());
    ASSERT_EQ(press.faces.size(), 1u);
    EXPECT_EQ(press.faces[0].button, 5);
    EXPECT_TRUE(press.faces[0].pressed);
    EXPECT_EQ(state.pressedButton, 5);
    EXPECT_TRUE(state.mouseCaptured);

    // Leaving the button pops it up and clears pressedButton while the left button is still held.
    ButtonMouseOutcome off = HandleButtonMouse(state, E::Move, kOffX, kOffY, true, PanelButtons());
    ASSERT_EQ(off.faces.size(), 1u);
    EXPECT_EQ(off.faces[0].button, 5);
    EXPECT_FALSE(off.faces[0].pressed);
    EXPECT_EQ(state.pressedButton, -1);

    // No button was down before this move, so there is one face to draw and none to pop up, unlike
    // a move straight from one button to another.
    ButtonMouseOutcome onto =
        HandleButtonMouse(state, E::Move, kStopX, kStopY, true, PanelButtons());
    ASSERT_EQ(onto.faces.size(), 1u);
    EXPECT_EQ(onto.faces[0].button, 7);
    EXPECT_TRUE(onto.faces[0].pressed);
}

// Such a move gives two faces in a fixed order: first the button that pops up, then the one that
// goes down.
TEST(ButtonMouse, MovingFromOneHeldButtonToAnotherSwapsTheirFaces) {
    ButtonMouseState state;
    HandleButtonMouse(state, E::Press, 160, 100, true, PanelButtons());  // rewind
    const ButtonMouseOutcome moved =
        HandleButtonMouse(state, E::Move, 210, 100, true, PanelButtons());  // fast forward
    ASSERT_EQ(moved.faces.size(), 2u);
    EXPECT_EQ(moved.faces[0].button, 0);
    EXPECT_FALSE(moved.faces[0].pressed);
    EXPECT_EQ(moved.faces[1].button, 1);
    EXPECT_TRUE(moved.faces[1].pressed);
}

TEST(ButtonTable, HoldsThirtySixButtonsAndLabelsTheTrackKeys) {
    ASSERT_EQ(PanelButtons().size(), 36u);
    std::vector<std::string> labels;
    std::vector<int> commands;
    // Counts track keys alone, not places in the whole table, because TrackKeyLabel numbers them
    // from zero: position 0 is labelled "1".
    int position = 0;
    for (const PanelButton& button : PanelButtons()) {
        if (button.kind != kTrackKey) continue;
        labels.push_back(TrackKeyLabel(position++));
        commands.push_back(button.command);
    }
    // Must hold before the fixed indexes below are used; commands has the same length, as both
    // lists grow together.
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[0], "1");
    // The last keys break the pattern: after "19" with command 5019 come "0" with 5000 and "+10"
    // with 5100.
    EXPECT_EQ(labels[18], "19");
    EXPECT_EQ(labels[19], "0");
    EXPECT_EQ(labels[20], "+10");
    EXPECT_EQ(commands[18], 5019);
    EXPECT_EQ(commands[19], 5000);
    EXPECT_EQ(commands[20], 5100);
}

// Play covers x from 204 to 304 and y from 133 to 163 with both ends included, so it is 101 wide;
// one pixel to the right or above is outside.
TEST(ButtonTable, BoundsAreIncludedOnEverySide) {
    const PanelButton& play = PanelButtons()[5];
    EXPECT_TRUE(ButtonContains(play, 204, 133));
    EXPECT_TRUE(ButtonContains(play, 304, 163));
    EXPECT_FALSE(ButtonContains(play, 305, 163));
    EXPECT_FALSE(ButtonContains(play, 204, 132));
}

}  // namespace
}  // namespace tunedex
