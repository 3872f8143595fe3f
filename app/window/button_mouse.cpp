#include "app/window/button_mouse.h"

namespace tunedex {

ButtonMouseOutcome HandleButtonMouse(ButtonMouseState& state, ButtonMouseEvent event, int x, int y,
                                     bool leftDown, std::span<const PanelButton> buttons) {
    ButtonMouseOutcome outcome;
    const int count = static_cast<int>(buttons.size());
    const auto valid = [count](int index) { return index >= 0 && index < count; };
    int underPoint = -1;
    for (int i = 0; i < count; ++i) {
        if (!ButtonContains(buttons[i], x, y)) continue;
        if (state.mouseCaptured && !leftDown && i == state.pressedButton) {
            outcome.faces.push_back({i, false});
            outcome.command = buttons[i].command;
            state.pressedButton = -1;
        }
        if ((!state.mouseCaptured || i != state.pressedButton) && leftDown) {
            if (valid(state.pressedButton) && state.pressedButton != i) {
                outcome.faces.push_back({state.pressedButton, false});
            }
            state.pressedButton = i;
            outcome.faces.push_back({i, true});
        }
        underPoint = i;
    }
    const bool release = event == ButtonMouseEvent::Release;
    const bool draggedOff =
        event == ButtonMouseEvent::Move && leftDown && state.pressedButton != underPoint;
    if (release || draggedOff) {
        if (valid(state.pressedButton)) outcome.faces.push_back({state.pressedButton, false});
        state.pressedButton = -1;
    }
    if (event == ButtonMouseEvent::Press) state.mouseCaptured = true;
    if (release) state.mouseCaptured = false;
    return outcome;
}

}  // namespace tunedex
