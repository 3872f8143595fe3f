#include "catalog/export/export_command.h"

#include <fstream>

#include "catalog/export/catalog_export.h"
#include "catalog/isam/bt3.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

void Tell(const std::string& text, unsigned icon) {
    ShowMessageBox(MessageOwner::MainWindow, text, kProgramCaption, MB_OK | icon);
}

}  // namespace

void ExportCatalogCommand(const std::string& catalogBaseName) {
    const std::vector<std::string> chosen =
        ShowFileDialog({FileDialogKind::Save,
                        "Export catalog",
                        {},
                        "catalog.csv",
                        {{"CSV, one row per record", "*.csv"},
                         {"CSV, one row per track", "*.tracks.csv"},
                         {"Web page", "*.html"}},
                        "csv"});
    if (chosen.empty()) return;
    const std::string& file = chosen.front();
    std::vector<ExportedRecord> records;
    if (!ReadRecordsForExport(catalogBaseName, records)) {
        Tell("The catalog cannot be read: " + std::string(bt3ErrText()), MB_ICONSTOP);
        return;
    }
    const std::string text = ExportText(records, ExportFormatOfName(file));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        Tell("The file \"" + file + "\" cannot be written.", MB_ICONSTOP);
        return;
    }
    Tell(std::to_string(records.size()) + " records exported to \"" + file + "\".",
         MB_ICONINFORMATION);
}

}  // namespace tunedex
