#pragma once

// The handler of DLG_CHANGECODES: one code letter replaced by another, or removed, in every
// record of the catalog and in the current disc.

#include <functional>
#include <string>

#include "catalog/codes/select_codes_dialog.h"
#include "catalog/storage/catalog_rewrite.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum ChangeCodesDialogId : int {
    kChangeCodesFindList = 1104,
    kChangeCodesToList = 1105,
    kChangeCodesHelpButton = 1061,
};

struct ChangeCodesContext {
    const CodeNames& names;
    // The current disc's codes; they change with the records.
    std::string& discCodes;
    // Runs the change over the catalog under its progress window; `to` is 0 for a removal.
    std::function<CatalogRewriteResult(char find, char to)> changeCatalog;
    // Shows the current disc's codes again (the main window's field 104).
    std::function<void()> showDiscCodes;
    std::function<void()> requestHelp;
};

// Both lists offer "A: name" to "Z: name" with nothing selected; OK is enabled exactly while
// "Find code:" has a selection, and refuses the same letter in both lists. A change that could
// not start (the catalog not opened, no memory) keeps the dialog open; otherwise the current
// disc's codes follow the records and the dialog ends with 1.
DialogHandler ChangeCodes(ChangeCodesContext context);

// The progress window's line: "Changing code 'A' to 'B'..."; for a removal the text ends
// where the second letter would be.
std::string ChangingCodeText(char find, char to);

}  // namespace tunedex
