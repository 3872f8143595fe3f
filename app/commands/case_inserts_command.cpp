#include "app/commands/case_inserts_command.h"

#include "app/app_state.h"
#include "app/window/main_window.h"
#include "catalog/extra/extra_store.h"
#include "catalog/inserts/insert_discs.h"
#include "catalog/inserts/print_inserts_dialog.h"
#include "catalog/inserts/qt/inserts_job.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/message_box.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kNothingSelectedString = 597;

std::vector<InsertDisc> DiscsOf(const AppState& state, InsertsChoice choice) {
    std::vector<InsertDisc> discs;
    if (choice == InsertsChoice::CurrentDisc) {
        const CurrentRecordPrintout shown = MakeCurrentRecordPrintout(
            state.currentDisc, state.toc.discLengthMs, TrackLengths(state.toc));
        discs.push_back(InsertOfCurrentDisc(
            shown, state.toc.discLengthMs,
            ReadDiscExtras(state.catalogBaseName, CurrentDiscKey(state.currentDisc)).coverImage));
        return discs;
    }
    std::vector<ExportedRecord> records;
    ReadRecordsForExport(state.catalogBaseName, records, &state.printSelection);
    for (const ExportedRecord& record : records) discs.push_back(InsertOfRecord(record));
    return discs;
}

}  // namespace

void PrintCaseInsertsCommand(MainWindow& window, AppState& state) {
    InsertsChoice choice = InsertsChoice::PrintSelection;
    if (RunDialog(kPrintInsertsDialog, &window, PrintInsertsProc(state.toc.loaded, choice)) !=
        kOkButton)
        return;
    window.SetBusyCursor(true);
    const std::vector<InsertDisc> discs = DiscsOf(state, choice);
    window.SetBusyCursor(false);
    if (discs.empty()) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNothingSelectedString),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONINFORMATION);
        return;
    }
    PrintCaseInsertsJob(&window, discs);
}

}  // namespace tunedex
