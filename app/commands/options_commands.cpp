#include "app/commands/options_commands.h"

#include "app/app_state.h"
#include "app/commands/dialog_help_button.h"
#include "app/commands/program_session.h"
#include "app/help/help_context.h"
#include "app/options/option_dialogs.h"
#include "app/window/main_window.h"
#include "platform/dialogs/dialog_builder.h"
#include "resources/dialogs/dialog_templates.h"

namespace tunedex {

void RunOptionsDialog(MainWindow& window, AppState& state) {
    const ScopedHelpContext help(kHelpOptions);
    const auto applyAndSave = [&window] {
        window.ApplyTopmost();
        window.SaveSettingsFile();
    };
    RunDialog(kOptionsDialog, &window, Options(state.settings, applyAndSave, HelpRequest(window)));
}

void RunStartOptionsDialog(MainWindow& window, AppState& state, ProgramSession& session) {
    const ScopedHelpContext help(kHelpStartOptions);
    const auto save = [&window] { window.SaveSettingsFile(); };
    RunDialog(kStartOptionsDialog, &window,
              StartOptions(state.settings, state.player, session, save, HelpRequest(window)));
}

}  // namespace tunedex
