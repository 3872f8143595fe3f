#include "app/commands/later_dialogs.h"

#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kFeatureNotAvailable = 100;

void TellNotAvailable() {
    ShowMessageBox(MessageOwner::MainWindow, LoadString(kFeatureNotAvailable), kProgramCaption,
                   MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void RecordTracks(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunOptionsDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunStartOptionsDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunVolumeDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunProgramDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunCategoriesDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunEditCodesDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunChangeCodesDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunSelectCodesDialog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void RunCatalogView(MainWindow&, AppState&) {
    TellNotAvailable();
}

void PrintCurrentRecord(MainWindow&, AppState&) {
    TellNotAvailable();
}

void PrintSelectedRecords(MainWindow&, AppState&) {
    TellNotAvailable();
}

void OpenAnotherCatalog(MainWindow&, AppState&) {
    TellNotAvailable();
}

void SaveCatalogUnderNewName(MainWindow&, AppState&) {
    TellNotAvailable();
}

void ImportAnotherCatalog(MainWindow&, AppState&) {
    TellNotAvailable();
}

}  // namespace tunedex
