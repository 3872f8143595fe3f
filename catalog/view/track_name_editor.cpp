#include "catalog/view/track_name_editor.h"

#include "catalog/record/catalog_record.h"
#include "platform/utf8_text.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
// The field takes one character more than a name keeps, as the old editor did.
constexpr int kTypedLimit = static_cast<int>(kTrackNameLimit) + 1;

}  // namespace

DialogHandler EditTrackName(std::string& name) {
    DialogHandler handler;
    handler.opened = [&name](DialogControls& controls) {
        controls.SetTextLimit(kTrackNameEdit, kTypedLimit);
        controls.SetText(kTrackNameEdit, name);
    };
    handler.command = [&name](DialogControls& controls, int id, ControlNotice notice) {
        if (notice != ControlNotice::Clicked) return false;
        if (id == kOkButton) {
            name = CutStoredText(controls.Text(kTrackNameEdit), kTrackNameLimit);
            controls.End(kOkButton);
            return true;
        }
        if (id == kCancelButton) {
            controls.End(kCancelButton);
            return true;
        }
        return false;
    };
    return handler;
}

}  // namespace tunedex
