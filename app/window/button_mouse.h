#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/window/button_table.h"

namespace tunedex {

// Which button shows pressed and whether the window holds the mouse; -1 for no button.
struct ButtonMouseState {
    int pressedButton = -1;
    bool mouseCaptured = false;
};

enum class ButtonMouseEvent { Move, Press, Release };

// A face to draw: button index and whether its "DOWN" face is wanted.
struct ButtonFace {
    int button;
    bool pressed;
};

struct ButtonMouseOutcome {
    std::vector<ButtonFace> faces;  // in drawing order
    std::optional<int> command;     // sent when the release lands on the pressed button
};

// One left-button mouse message over the panel, at client point (x, y). A command fires
// only when the button is released over the button that shows pressed; moving off a held
// button pops it up, moving onto another while holding presses that one.
ButtonMouseOutcome HandleButtonMouse(ButtonMouseState& state, ButtonMouseEvent event, int x, int y,
                                     bool leftDown, std::span<const PanelButton> buttons);

}  // namespace tunedex
