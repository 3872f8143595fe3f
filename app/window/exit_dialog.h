#pragma once

class QWidget;

namespace tunedex {

// Buttons of the exit confirmation; each ends the dialog with its own number.
enum ExitDialogButton : int {
    kExitButton = 1,
    kCancelExitButton = 2,  // also Esc and the window's close box
    kStopAndExitButton = 1002,
    kEjectAndExitButton = 1003,
};

// "Confirm to leave Tunedex." with its four buttons; returns the button chosen.
int RunExitDialog(QWidget* owner);

// The exit action a button gives (0 leave playing, 2 stop, 3 eject), -1 to stay.
int ExitActionOfButton(int button);

}  // namespace tunedex
