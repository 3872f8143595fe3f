#pragma once

// The File menu's commands on whole catalogs: Open catalog, Save catalog as and Import
// catalog. They choose files through ShowFileDialog, ask the user through ShowMessageBox, give
// back what failed as a Result for the caller to show, and open and close the catalogs within
// the command.

#include <functional>
#include <string>

#include "catalog/record/current_disc_actions.h"
#include "resources/result.h"

namespace tunedex {

struct CatalogTransferContext {
    std::string& catalogBaseName;  // the catalog in use; `record` reads the same string
    RecordContext record;
    bool discInDrive;
    std::function<void(bool busy)> setBusyCursor;
    // Runs INSERT_CATALOG with its text; returns an InsertMode.
    std::function<int(const std::string& text)> runInsertDialog;
    // Shows the disc in the drive from the catalog now in use, naming a disc it has no record of
    // as a newly inserted one is named; without it, the plain look-up.
    std::function<void()> showDisc;
    // Shows a failure an import goes on past (a record not written) when it happens, and what
    // failed in a file before the next file is imported.
    std::function<void(const Result&)> tell;
};

// Makes the chosen catalog the one in use and, with a disc in the drive, shows the disc from
// it. The current disc's unsaved changes are offered first (saved with AutoSave); Cancel keeps
// the catalog in use. Nothing is checked before the look-up opens the new one (creating it when
// it has no ".st" file).
void OpenCatalogCommand(CatalogTransferContext& context);
// The same with the file already chosen (one dropped on the window).
void OpenCatalogFile(CatalogTransferContext& context, const std::string& path);

// Copies the catalog in use under the chosen name and goes on with the copy, into which the
// current disc's record is then saved. A copy that fails is told with its reason, and the
// catalog in use stays the same.
Result SaveCatalogAsCommand(CatalogTransferContext& context);

// Imports every chosen catalog in the dialog's order into the catalog in use, then shows the
// disc in the drive from the enlarged catalog; what failed in each file goes to `tell` when the
// file is done. The current disc's unsaved changes are offered first, as for Open catalog.
void ImportCatalogCommand(CatalogTransferContext& context);

}  // namespace tunedex
