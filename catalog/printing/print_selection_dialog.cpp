#include "catalog/printing/print_selection_dialog.h"

#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kNoneText = 52;
constexpr int kOrWord = 59;
constexpr int kAndWord = 60;
constexpr int kLastSortRadio = kSortByArtistRadio + 2;
constexpr int kLastOperatorCombo = kFirstOperatorCombo + kCodeRows - 2;
constexpr int kLastCodeCombo = kFirstCodeCombo + kCodeRows - 1;
// A code combo and the operator combo of the same row are this many ids apart.
constexpr int kRowOffset = kFirstCodeCombo - kFirstOperatorCombo;

void Open(DialogControls& controls, const PrintSelection& selection, const CodeNames& codeNames) {
    controls.SetChecked(kSortByArtistRadio + selection.sortOrder, true);
    controls.SetChecked(kShortListRadio, true);
    controls.SetChecked(kArtistFilterCheck, selection.artistFilterOn != 0);
    controls.SetText(kArtistFilterEdit, selection.artistFilter);
    controls.SetChecked(kTitleFilterCheck, selection.titleFilterOn != 0);
    controls.SetText(kTitleFilterEdit, selection.titleFilter);
    for (int row = 0; row < kCodeRows; ++row) {
        const int combo = kFirstCodeCombo + row;
        controls.ClearItems(combo);
        controls.AddItem(combo, FormatText("<%s>", LoadString(kNoneText)));
        for (int i = 0; i < 26; ++i) {
            controls.AddItem(combo, FormatText("%c:%s", 'A' + i, codeNames[i].c_str()));
        }
        controls.SetSelection(combo, 0);
    }
    for (int op = kFirstOperatorCombo; op <= kLastOperatorCombo; ++op) {
        controls.ClearItems(op);
        controls.AddItem(op, LoadString(kOrWord));
        controls.AddItem(op, LoadString(kAndWord));
        controls.SetSelection(op, -1);
    }
}

// "A and B or C" from the rows, up to the first row without a code; an operator chosen after
// the last code stays at the end.
std::string BuildExpression(const DialogControls& controls) {
    std::string expression;
    for (int row = 0; row < kCodeRows; ++row) {
        const int code = controls.Selection(kFirstCodeCombo + row);
        if (code <= 0) break;
        expression += static_cast<char>('A' + code - 1);
        if (row == kCodeRows - 1) break;
        const int op = kFirstOperatorCombo + row;
        if (controls.Selection(op) < 0) break;
        // Appended piece by piece: GCC 12 warns falsely about `" " + std::string`.
        expression += ' ';
        expression += controls.ItemText(op, controls.Selection(op));
        expression += ' ';
    }
    return expression;
}

std::string FilterText(const DialogControls& controls, int id) {
    return controls.Text(id).substr(0, kPrintFilterLimit);
}

}  // namespace

DialogHandler PrintSelectionProc(PrintSelection& selection, const CodeNames& codeNames,
                                 std::function<void()> requestHelp) {
    DialogHandler handler;
    handler.opened = [&selection, &codeNames](DialogControls& controls) {
        Open(controls, selection, codeNames);
    };
    handler.command = [&selection, requestHelp = std::move(requestHelp)](DialogControls& controls,
                                                                         int id, ControlNotice) {
        if (id == kOk || id == kCancel) {
            selection.codeExpression = BuildExpression(controls);
            selection.longList = controls.Checked(kLongListRadio) ? 1 : 0;
            controls.End(id);
        } else if (id >= kSortByArtistRadio && id <= kLastSortRadio) {
            selection.sortOrder = static_cast<int16_t>(id - kSortByArtistRadio);
        } else if (id == kArtistFilterCheck) {
            selection.artistFilterOn = controls.Checked(id) ? 1 : 0;
        } else if (id == kTitleFilterCheck) {
            selection.titleFilterOn = controls.Checked(id) ? 1 : 0;
        } else if (id == kArtistFilterEdit) {
            selection.artistFilter = FilterText(controls, id);
        } else if (id == kTitleFilterEdit) {
            selection.titleFilter = FilterText(controls, id);
        } else if (id == kPrintSelectionHelp) {
            if (requestHelp) requestHelp();
        } else if (id >= kFirstOperatorCombo && id <= kLastOperatorCombo) {
            // An operator only beside a chosen code.
            if (controls.Selection(id + kRowOffset) <= 0) controls.SetSelection(id, -1);
        } else if (id >= kFirstCodeCombo && id <= kLastCodeCombo) {
            // A code only after an operator on the row above.
            if (id > kFirstCodeCombo && controls.Selection(id - kRowOffset - 1) < 0) {
                controls.SetSelection(id, 0);
            }
        } else {
            return false;
        }
        return true;
    };
    return handler;
}

}  // namespace tunedex
