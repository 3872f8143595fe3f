#pragma once

// The handler of the export dialog (DLG_EXPORT): every record of the catalog, or those the list
// print's selection takes, whose filters it shows and can open for a change.

#include <functional>

#include "catalog/printing/print_selection.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum ExportDialogId : int {
    kExportAllRadio = 4301,
    kExportSelectionRadio = 4302,
    kExportSelectionText = 4303,
    kExportSelectionButton = 4304,
};

enum class ExportedRecords { All, PrintSelection };

// Opens on `chosen`; OK ends the dialog with 1 and sets `chosen` from the radio buttons, Cancel
// ends it with 2 and leaves `chosen` alone. The Selection button runs `editSelection` (the
// print selection dialog over this one), then shows the filters it left and picks them.
DialogHandler ExportDialogProc(const PrintSelection& selection, ExportedRecords& chosen,
                               std::function<void()> editSelection);

}  // namespace tunedex
