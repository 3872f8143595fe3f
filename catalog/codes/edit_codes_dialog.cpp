#include "catalog/codes/edit_codes_dialog.h"

#include "settings/settings.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;

int FieldOf(size_t letter) {
    return kEditCodesFirstField + static_cast<int>(letter);
}

}  // namespace

DialogHandler EditCodes(CodeNames& names, std::function<void()> requestHelp) {
    DialogHandler handler;
    handler.opened = [&names](DialogControls& controls) {
        for (size_t i = 0; i < names.size(); ++i) {
            controls.SetTextLimit(FieldOf(i), static_cast<int>(kCodeTextLimit));
            controls.SetText(FieldOf(i), names[i]);
        }
    };
    handler.command = [&names, help = std::move(requestHelp)](DialogControls& controls, int id,
                                                              ControlNotice notice) {
        if (notice != ControlNotice::Clicked) return true;
        if (id == kEditCodesHelpButton) {
            if (help) help();
            return true;
        }
        if (id != kOkButton) return false;
        for (size_t i = 0; i < names.size(); ++i) {
            names[i] = controls.Text(FieldOf(i)).substr(0, kCodeTextLimit);
        }
        controls.End(kOkButton);
        return true;
    };
    return handler;
}

}  // namespace tunedex
