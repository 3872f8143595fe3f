#pragma once

// INSERT_CATALOG's handler (INSERTCATALOGPROC): before a catalog is imported the user chooses
// between all of its records and those confirmed one by one.

#include <functional>
#include <string>

#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum InsertCatalogId : int {
    kInsertCatalogText = 1027,
    kInsertAllRecords = 1028,
    kInsertSelectedRecords = 1029,
    kInsertCatalogHelp = 1061,
};

// What the dialog ends with.
enum InsertMode : int {
    kInsertAll = 0,
    kInsertSelected = 1,  // each record is confirmed before it is added
    kInsertCancelled = -1,
};

// Shows `text` (what the catalog holds), checks "All records"; OK ends with the mode checked,
// Cancel and Esc with kInsertCancelled; Help calls `requestHelp`.
DialogHandler InsertCatalogProc(std::string text, std::function<void()> requestHelp);

}  // namespace tunedex
