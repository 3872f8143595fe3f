#include "catalog/export/export_dialog.h"

#include "catalog/printing/record_filters.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kNoFiltersText = 709;  // "The print selection has no filters: it takes every record."

void ShowSelection(DialogControls& controls, const PrintSelection& selection) {
    const std::string line = SelectionLine(selection);
    controls.SetText(kExportSelectionText, line.empty() ? LoadString(kNoFiltersText) : line);
}

void Pick(DialogControls& controls, ExportedRecords records) {
    controls.SetChecked(kExportAllRadio, records == ExportedRecords::All);
    controls.SetChecked(kExportSelectionRadio, records == ExportedRecords::PrintSelection);
}

}  // namespace

DialogHandler ExportDialogProc(const PrintSelection& selection, ExportedRecords& chosen,
                               std::function<void()> editSelection) {
    DialogHandler handler;
    handler.opened = [&selection, &chosen](DialogControls& controls) {
        Pick(controls, chosen);
        ShowSelection(controls, selection);
    };
    handler.command = [&selection, &chosen, editSelection = std::move(editSelection)](
                          DialogControls& controls, int id, ControlNotice) {
        if (id == kOk) {
            chosen = controls.Checked(kExportSelectionRadio) ? ExportedRecords::PrintSelection
                                                             : ExportedRecords::All;
            controls.End(kOk);
        } else if (id == kCancel) {
            controls.End(kCancel);
        } else if (id == kExportAllRadio || id == kExportSelectionRadio) {
            Pick(controls,
                 id == kExportAllRadio ? ExportedRecords::All : ExportedRecords::PrintSelection);
        } else if (id == kExportSelectionButton) {
            if (editSelection) editSelection();
            ShowSelection(controls, selection);
            Pick(controls, ExportedRecords::PrintSelection);
        } else {
            return false;
        }
        return true;
    };
    return handler;
}

}  // namespace tunedex
