#pragma once

#include <functional>

#include "platform/dialogs/dialog_controls.h"

namespace tunedex {

enum class ControlNotice {
    Clicked,           // push button, check box, radio button; Esc comes as id 2
    Changed,           // an edit's text, a scroll bar's value
    SelectionChanged,  // list box, combo box
    DoubleClicked,     // list box item
};

// A dialog's behaviour. `command` returns true when it has dealt with the notice itself;
// a push button it leaves alone ends the dialog with the button's id.
struct DialogHandler {
    std::function<void(DialogControls&)> opened;
    std::function<bool(DialogControls&, int id, ControlNotice notice)> command;
};

}  // namespace tunedex
