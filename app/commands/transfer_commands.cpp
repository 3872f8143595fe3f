#include "app/commands/transfer_commands.h"

#include <string>

#include "app/app_state.h"
#include "app/commands/dialog_help_button.h"
#include "app/commands/disc_image_command.h"
#include "app/commands/window_record.h"
#include "app/help/help_context.h"
#include "app/window/dropped_file.h"
#include "app/window/main_window.h"
#include "catalog/transfer/catalog_transfer.h"
#include "catalog/transfer/insert_catalog_dialog.h"
#include "platform/dialogs/dialog_builder.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/show_result.h"

namespace tunedex {

namespace {

int RunInsertCatalog(MainWindow& window, const std::string& text) {
    const ScopedHelpContext help(kHelpInsertCatalog);
    return RunDialog(kInsertCatalogDialog, &window, InsertCatalogProc(text, HelpRequest(window)));
}

// What the commands on whole catalogs work on.
CatalogTransferContext TransferContext(MainWindow& window, AppState& state) {
    return CatalogTransferContext{
        state.catalogBaseName,
        RecordOf(window, state),
        state.toc.loaded,
        [&window](bool busy) { window.SetBusyCursor(busy); },
        [&window](const std::string& text) { return RunInsertCatalog(window, text); },
        [&window, &state] { LookUpDiscInDrive(window, state); },
        [](const Result& result) { ShowResult(result, MessageOwner::MainWindow); }};
}

}  // namespace

void OpenAnotherCatalog(MainWindow& window, AppState& state) {
    CatalogTransferContext context = TransferContext(window, state);
    OpenCatalogCommand(context);
}

void SaveCatalogUnderNewName(MainWindow& window, AppState& state) {
    CatalogTransferContext context = TransferContext(window, state);
    ShowResult(SaveCatalogAsCommand(context), MessageOwner::MainWindow);
}

void ImportAnotherCatalog(MainWindow& window, AppState& state) {
    CatalogTransferContext context = TransferContext(window, state);
    ImportCatalogCommand(context);
}

void OpenDroppedFile(MainWindow& window, AppState& state, const DroppedFile& dropped) {
    if (dropped.kind == DroppedKind::DiscImage) {
        state.settings.discImageFolder = dropped.path.parent_path().string();
        LoadDiscImageFile(dropped.path);
    } else if (dropped.kind == DroppedKind::Catalog) {
        CatalogTransferContext context = TransferContext(window, state);
        OpenCatalogFile(context, dropped.path.string());
    }
}

}  // namespace tunedex
