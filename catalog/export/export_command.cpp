#include "catalog/export/export_command.h"

#include <fstream>

#include "catalog/export/catalog_export.h"
#include "catalog/export/export_dialog.h"
#include "catalog/isam/bt3.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOk = 1;
constexpr int kExportFileTypes = 3;

constexpr int kExportTitle = 713;     // "Export catalog"
constexpr int kUnreadableText = 714;  // "The catalog cannot be read: %s"
constexpr int kUnwritableText = 715;  // "The file \"%s\" cannot be written."
constexpr int kExportedText = 716;    // "%s exported to \"%s\"."
constexpr int kOneRecordText = 997;   // "%zu record"
constexpr int kRecordsText = 998;     // "%zu records"

struct FileType {
    int name;
    const char* pattern;
    ExportFormat format;
};

// Both CSV forms share the suffix: the type chosen in the dialog tells them apart.
constexpr FileType kFileTypes[kExportFileTypes] = {
    {710, "*.csv", ExportFormat::CsvPerRecord},  // "CSV, one row per record"
    {711, "*.csv", ExportFormat::CsvPerTrack},   // "CSV, one row per track"
    {712, "*.html", ExportFormat::Html},         // "HTML page"
};

void Tell(const std::string& text, unsigned icon) {
    ShowMessageBox(MessageOwner::MainWindow, text, LoadString(kProgramCaptionString), MB_OK | icon);
}

}  // namespace

void ExportCatalogCommand(const ExportCommandContext& context) {
    ExportedRecords records = ExportedRecords::All;
    if (context.runExportDialog(
            ExportDialogProc(context.selection, records, context.editSelection)) != kOk) {
        return;
    }
    FileDialogRequest request{
        FileDialogKind::Save, LoadString(kExportTitle), {}, "catalog.csv", {}, "csv"};
    for (const FileType& type : kFileTypes)
        request.filters.push_back({LoadString(type.name), type.pattern});
    const FileDialogChoice chosen = ShowFileDialogChoosingFilter(request);
    if (chosen.paths.empty()) return;
    const std::string& file = chosen.paths.front();
    const bool knownType = chosen.filter >= 0 && chosen.filter < kExportFileTypes;
    const ExportFormat format = kFileTypes[knownType ? chosen.filter : 0].format;

    std::vector<ExportedRecord> exported;
    const PrintSelection* selection =
        records == ExportedRecords::PrintSelection ? &context.selection : nullptr;
    if (!ReadRecordsForExport(context.catalogBaseName, exported, selection)) {
        const std::string damage = CatalogDamageText(context.catalogBaseName);
        Tell(damage.empty() ? FormatText(LoadString(kUnreadableText), bt3ErrText()) : damage,
             MB_ICONSTOP);
        return;
    }
    const std::string text = ExportText(exported, format);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        Tell(FormatText(LoadString(kUnwritableText), file.c_str()), MB_ICONSTOP);
        return;
    }
    const std::string counted = FormatText(
        LoadString(exported.size() == 1 ? kOneRecordText : kRecordsText), exported.size());
    Tell(FormatText(LoadString(kExportedText), counted.c_str(), file.c_str()), MB_ICONINFORMATION);
}

}  // namespace tunedex
