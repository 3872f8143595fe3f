#include "app/commands/code_category_dialogs.h"

#include <string>

#include "app/app_state.h"
#include "app/commands/catalog_change_windows.h"
#include "app/commands/dialog_help_button.h"
#include "app/help/help_context.h"
#include "app/window/main_window.h"
#include "catalog/categories/categories_dialog.h"
#include "catalog/codes/change_codes_dialog.h"
#include "catalog/codes/code_change.h"
#include "catalog/codes/edit_codes_dialog.h"
#include "catalog/record/record_fields_view.h"
#include "platform/dialogs/dialog_builder.h"
#include "resources/dialogs/dialog_templates.h"

namespace tunedex {

void RunCategoriesDialog(MainWindow& window, AppState& state) {
    const ScopedHelpContext help(kHelpCategories);
    MainWindowCategoryField field(window);
    WindowCategoryDialogs dialogs(window);
    RunDialog(kCategoriesDialog, &window,
              AddCat({state.settings.Category, state.currentDisc.category, state.catalogBaseName,
                      field, dialogs}));
}

void RunEditCodesDialog(MainWindow& window, AppState& state) {
    const ScopedHelpContext help(kHelpEditCodes);
    RunDialog(kEditCodesDialog, &window, EditCodes(state.settings.Code, HelpRequest(window)));
}

void RunChangeCodesDialog(MainWindow& window, AppState& state) {
    const ScopedHelpContext help(kHelpChangeCodes);
    const auto changeCatalog = [&window, &state](char find, char to) {
        WalkProgressWindow progress(window, kCodeBrowseDialog);
        progress.SetText(kCodeBrowseTextField, ChangingCodeText(find, to));
        return ChangeCodeInCatalog(state.catalogBaseName, find, to, &progress);
    };
    const auto showCodes = [&window, &state] {
        window.Form().SetFieldText(kCodesField, state.currentDisc.codes);
    };
    RunDialog(kChangeCodesDialog, &window,
              ChangeCodes({state.settings.Code, state.currentDisc.codes, changeCatalog, showCodes,
                           HelpRequest(window)}));
}

// Choosing codes is an edit of the disc: the record is marked modified when they differ.
void RunSelectCodesDialog(MainWindow& window, AppState& state) {
    CurrentDisc& disc = state.currentDisc;
    const std::string chosen = ChooseCodes(window, state.settings.Code, disc.codes);
    if (chosen == disc.codes) return;
    disc.codes = chosen;
    disc.recordModified = true;
}

}  // namespace tunedex
