#pragma once

#include <functional>

class QWidget;

namespace tunedex {

// The help commands (the Help menu's, F1's): the topic asked for, shown over `window`.
void AnswerHelpCommand(int command, QWidget& window);

// A dialog's Help button asks the main window, as F1 in a dialog does.
std::function<void()> HelpRequest(QWidget& window);

}  // namespace tunedex
