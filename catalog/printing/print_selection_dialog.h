#pragma once

// The handler of the print selection dialog (PRINTSELECTIONPROC): filters by artist and title,
// sort order, list form and an expression over up to five code letters, kept in a
// PrintSelection as the user works the controls.

#include <functional>

#include "catalog/printing/print_selection.h"
#include "catalog/printing/record_lines.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum PrintSelectionDialogId : int {
    kSortByArtistRadio = 1000,  // 1001 title, 1002 purchase date
    kArtistFilterCheck = 1059,
    kArtistFilterEdit = 1060,
    kPrintSelectionHelp = 1061,
    kTitleFilterCheck = 1062,
    kTitleFilterEdit = 1063,
    kShortListRadio = 1064,
    kLongListRadio = 1065,
    kFirstOperatorCombo = 1091,  // 1091-1094: the operator after the code on the same row
    kFirstCodeCombo = 1096,      // 1096-1100: one code letter per row
};

constexpr int kCodeRows = 5;

// The handler of one opening of the dialog. It shows the filters in force, since they apply
// whether shown or not; the code rows start empty and OK or Cancel build the expression from
// them. `requestHelp` asks the main window for the dialog's help topic.
DialogHandler PrintSelectionProc(PrintSelection& selection, const CodeNames& codeNames,
                                 std::function<void()> requestHelp);

}  // namespace tunedex
