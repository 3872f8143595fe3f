#pragma once

// The handler of DLG_SEL_CODES: up to five codes chosen by their names, one drop-down list per
// place. It works on a codes string, so the main window's codes field and the record editor's
// open it alike:
//
//     std::string codes = ...;  // the field's codes
//     RunDialog(kSelectCodesDialog, owner, SelCodes(codes, settings.Code, requestHelp));
//
// and show `codes` afterwards (under help context 13 while it runs).

#include <array>
#include <functional>
#include <string>

#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

using CodeNames = std::array<std::string, 26>;  // A to Z

enum SelectCodesDialogId : int {
    kSelectCodesFirstList = 1086,  // 1086-1090: places 1-5
    kSelectCodesHelpButton = 1061,
};

// Each list offers "<none>" and then "A:name" to "Z:name", and selects the letter in its
// place of `codes`. OK refuses a letter chosen twice ("No duplicate codes allowed!", the
// dialog stays open); otherwise it puts the chosen letters into `codes` in place order,
// without the empty places, and ends with 1. Cancel leaves `codes` as it was.
DialogHandler SelCodes(std::string& codes, const CodeNames& names,
                       std::function<void()> requestHelp);

}  // namespace tunedex
