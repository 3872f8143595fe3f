#include "catalog/transfer/insert_catalog_dialog.h"

#include <utility>

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

}  // namespace

DialogHandler InsertCatalogProc(std::string text, std::function<void()> requestHelp) {
    DialogHandler handler;
    handler.opened = [text = std::move(text)](DialogControls& controls) {
        controls.SetText(kInsertCatalogText, text);
        controls.SetChecked(kInsertAllRecords, true);
        controls.SetChecked(kInsertSelectedRecords, false);
    };
    handler.command = [requestHelp = std::move(requestHelp)](DialogControls& controls, int id,
                                                             ControlNotice notice) {
        if (notice != ControlNotice::Clicked) return false;
        switch (id) {
            case kOkButton:
                controls.End(controls.Checked(kInsertAllRecords) ? kInsertAll : kInsertSelected);
                return true;
            case kCancelButton: controls.End(kInsertCancelled); return true;
            case kInsertCatalogHelp:
                if (requestHelp) requestHelp();
                return true;
            default: return false;
        }
    };
    return handler;
}

}  // namespace tunedex
