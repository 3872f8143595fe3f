#pragma once

// File > Export catalog...: asks which records (every one or the print selection's) and then
// for a file, whose type in the file dialog chooses the form (CSV with a row per record, CSV
// with a row per track, the HTML page, listed in that order); writes them there and tells how
// many records it wrote, or why it could not.

#include <functional>
#include <string>

#include "catalog/printing/print_selection.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

struct ExportCommandContext {
    std::string catalogBaseName;
    const PrintSelection& selection;  // the list print's, which editSelection may change
    // Runs DLG_EXPORT with the handler and returns the id it ended with.
    std::function<int(DialogHandler)> runExportDialog;
    // Runs the print selection dialog over DLG_EXPORT.
    std::function<void()> editSelection;
};

void ExportCatalogCommand(const ExportCommandContext& context);

}  // namespace tunedex
