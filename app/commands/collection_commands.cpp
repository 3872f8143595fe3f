#include "app/commands/collection_commands.h"

#include <QApplication>
#include <QDate>

#include "app/app_state.h"
#include "app/commands/catalog_change_windows.h"
#include "app/commands/disc_extras_commands.h"
#include "app/commands/window_record.h"
#include "app/window/main_window.h"
#include "catalog/cue_import/cue_import_command.h"
#include "catalog/health/collection_health_dialog.h"
#include "catalog/health/qt/statistics_window.h"
#include "catalog/record/current_disc_actions.h"
#include "catalog/view/catalog_session.h"
#include "catalog/view/record_editor.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/message_box.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kErrorCaption = 1;
constexpr int kCatalogNotReadString = 577;

// The record editor on the record at `address`, over the dialog in front; OK rewrites it.
void EditRecordAt(MainWindow& window, AppState& state, std::int32_t address) {
    CatalogSession session;
    if (!session.Open(state.catalogBaseName, CatalogSession::Access::Change) ||
        !session.Read(address))
        return;
    QWidget* owner = QApplication::activeModalWidget();
    const auto selectCodes = [&window, &state](const std::string& codes) {
        return ChooseCodes(window, state.settings.Code, codes);
    };
    const auto more = [&state](const char* record) {
        MoreAboutCatalogDisc(QApplication::activeModalWidget(), state.catalogBaseName,
                             ReadDiscKey(record));
    };
    if (RunDialog(kEditRecordDialog, owner != nullptr ? owner : &window,
                  EditRecord(session.Record(), state.settings, selectCodes, more)) == kOkButton)
        session.Rewrite();
}

// Both commands show the disc in the drive from the catalog when done: what was typed is
// saved first, or offered; false when the user cancelled or the save failed.
bool TypedRecordOffered(MainWindow& window, AppState& state) {
    RecordContext record = RecordOf(window, state);
    return OfferToSaveChanges(record) == 0;
}

}  // namespace

void AddDiscsFromCueSheets(MainWindow& window, AppState& state) {
    if (!TypedRecordOffered(window, state)) return;
    const CueImportContext context{
        state.catalogBaseName, state.settings.Category[0],
        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString(),
        [&window] { return std::make_unique<WalkProgressWindow>(window, kCueProgressDialog); }};
    window.SetBusyCursor(true);
    const bool added = AddDiscsFromCueSheetsCommand(context);
    window.SetBusyCursor(false);
    if (added && state.toc.loaded) LookUpDiscInDrive(window, state);
}

void ShowCollectionHealth(MainWindow& window, AppState& state) {
    if (!TypedRecordOffered(window, state)) return;
    window.SetBusyCursor(true);
    const HealthReport report = CheckCollection(state.catalogBaseName, state.settings);
    window.SetBusyCursor(false);
    if (!report.catalogRead) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kCatalogNotReadString),
                       LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
        return;
    }
    RunDialog(kCollectionHealthDialog, &window,
              CollectionHealthProc(
                  report,
                  [&window, &state](std::int32_t address) { EditRecordAt(window, state, address); },
                  [&report] {
                      ShowCollectionStatistics(QApplication::activeModalWidget(), report.statistics);
                  }));
    if (state.toc.loaded) LookUpDiscInDrive(window, state);
}

}  // namespace tunedex
