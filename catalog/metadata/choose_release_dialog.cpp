#include "catalog/metadata/choose_release_dialog.h"

namespace tunedex {

DialogHandler ChooseReleaseProc(std::vector<std::string> rows, int& chosen) {
    chosen = -1;
    DialogHandler handler;
    handler.opened = [rows = std::move(rows)](DialogControls& controls) {
        controls.AddItems(kReleaseList, rows);
        controls.SetSelection(kReleaseList, 0);
        controls.Focus(kReleaseList);
    };
    handler.command = [&chosen](DialogControls& controls, int id, ControlNotice notice) {
        const bool picked =
            id == 1 || (id == kReleaseList && notice == ControlNotice::DoubleClicked);
        if (!picked) return id == kReleaseList;
        if (controls.Selection(kReleaseList) < 0) return true;
        chosen = controls.Selection(kReleaseList);
        controls.End(1);
        return true;
    };
    return handler;
}

}  // namespace tunedex
