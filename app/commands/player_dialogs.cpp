#include "app/commands/player_dialogs.h"

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/commands/dialog_help_button.h"
#include "app/help/help_context.h"
#include "app/window/main_window.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/mixer/system_aux_volume.h"
#include "player/program_dialog.h"
#include "player/volume_dialog.h"
#include "resources/dialogs/dialog_templates.h"

namespace tunedex {

void RunVolumeDialog(MainWindow& window, AppState& state) {
    const ScopedHelpContext help(kHelpVolume);
    RunDialog(kOptionsVolumeDialog, &window,
              VolumeDialogProc(state.settings, SystemAuxVolume(), HelpRequest(window)));
}

void RunProgramDialog(MainWindow& window, AppState& state, PlayerContext player) {
    const ScopedHelpContext help(kHelpProgram);
    const std::vector<std::string> names(state.currentDisc.trackNames.begin(),
                                         state.currentDisc.trackNames.end());
    RunDialog(kProgramDialog, &window, ShuffleExt(player, names, HelpRequest(window)));
}

}  // namespace tunedex
