#include "app/help/help_request.h"

#include "app/help/help_context.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kHelpForActiveDialog = 10000;
constexpr int kNoHelpForTopic = 38;

bool handlingHelp = false;

}  // namespace

void HandleHelpCommand(int command, const HelpTopicOpener& openTopic) {
    if (handlingHelp) return;
    handlingHelp = true;
    const long context = HelpContext();
    if (context == 0 && command == kHelpForActiveDialog) {
        ShowMessageBox(MessageOwner::Focus, LoadString(kNoHelpForTopic),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONSTOP);
    } else {
        openTopic(context != 0 ? context : kHelpMainWindow);
    }
    handlingHelp = false;
}

}  // namespace tunedex
