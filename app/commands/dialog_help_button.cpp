#include "app/commands/dialog_help_button.h"

#include <QWidget>

#include "app/help/help_request.h"
#include "app/help/help_window.h"
#include "resources/command_numbers.h"

namespace tunedex {

void AnswerHelpCommand(int command, QWidget& window) {
    HandleHelpCommand(command, [&window](long topic) { ShowHelpTopic(topic, &window); });
}

std::function<void()> HelpRequest(QWidget& window) {
    return [&window] { AnswerHelpCommand(kCmdHelpForDialog, window); };
}

}  // namespace tunedex
