#include "app/commands/disc_metadata_commands.h"

#include "app/app_state.h"
#include "app/window/main_window.h"
#include "catalog/metadata/disc_information_dialog.h"
#include "catalog/metadata/metadata_messages.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {

void ShowDiscInformation(MainWindow& window, AppState& state) {
    const std::optional<DiscLayout> layout = state.toc.loaded ? CurrentDiscLayout() : std::nullopt;
    if (!layout) {
        ShowMessageBox(MessageOwner::MainWindow, kNoDiscText, kProgramCaption,
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    RunDialog(kDiscInformationDialog, &window, DiscInformationProc(*layout));
}

}  // namespace tunedex
