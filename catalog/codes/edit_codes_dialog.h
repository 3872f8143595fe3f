#pragma once

// The handler of DLG_EDIT_CODES: the names of the 26 code letters, one field each.

#include <functional>

#include "catalog/codes/select_codes_dialog.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum EditCodesDialogId : int {
    kEditCodesFirstField = 1016,  // 1016-1041: A-Z
    kEditCodesHelpButton = 1061,
};

// Shows the names, each field taking 50 characters. OK copies all 26 fields into `names` and
// ends with 1; Cancel changes nothing. The settings file gets them with its next save.
DialogHandler EditCodes(CodeNames& names, std::function<void()> requestHelp);

}  // namespace tunedex
