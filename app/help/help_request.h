#pragma once

#include <functional>

namespace tunedex {

// Shows the help window at a topic.
using HelpTopicOpener = std::function<void(long topic)>;

// The help commands: 1061 (Help menu), 10000 (F1 in a dialog or a menu, a dialog's "&Help"
// button) and 10001 (F1 in the main window). Opens the open dialog's topic, or topic 1 when
// no dialog is open; F1 in a menu (10000 with no dialog) has no topic and says so. A request
// that arrives while another is being handled (F1 in that message box) is ignored.
void HandleHelpCommand(int command, const HelpTopicOpener& openTopic);

}  // namespace tunedex
