#include "catalog/categories/delete_category_dialog.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;

void EnableReplacement(DialogControls& controls) {
    controls.Enable(kDeleteReplacementList, !controls.Checked(kDeleteLeaveRecords));
}

}  // namespace

DialogHandler DeleteCategory(const CategorySlots& categories, const std::string& oldName,
                             DeleteCategoryChoice& choice, std::function<void()> requestHelp) {
    DialogHandler handler;
    handler.opened = [&categories, oldName](DialogControls& controls) {
        const size_t used = UsedCategoryCount(categories);
        for (size_t i = 0; i < used; ++i) {
            if (categories[i] != oldName) controls.AddItem(kDeleteReplacementList, categories[i]);
        }
        controls.SetSelection(kDeleteReplacementList, 0);
        controls.SetChecked(kDeleteLeaveRecords, false);
        controls.SetChecked(kDeleteChangeRecords, true);
        EnableReplacement(controls);
    };
    handler.command = [&choice, help = std::move(requestHelp)](DialogControls& controls, int id,
                                                               ControlNotice notice) {
        if (notice != ControlNotice::Clicked) return true;
        switch (id) {
            case kDeleteLeaveRecords:
            case kDeleteChangeRecords:
                controls.SetChecked(kDeleteLeaveRecords, id == kDeleteLeaveRecords);
                controls.SetChecked(kDeleteChangeRecords, id == kDeleteChangeRecords);
                EnableReplacement(controls);
                return true;
            case kDeleteHelpButton:
                if (help) help();
                return true;
            case kOkButton: {
                const int selected = controls.Selection(kDeleteReplacementList);
                choice.kind = controls.Checked(kDeleteLeaveRecords)
                                  ? DeleteCategoryChoice::Kind::LeaveRecords
                                  : DeleteCategoryChoice::Kind::ChangeRecords;
                choice.replacement =
                    selected >= 0 ? controls.ItemText(kDeleteReplacementList, selected) : "";
                controls.End(kOkButton);
                return true;
            }
            default: return false;
        }
    };
    return handler;
}

}  // namespace tunedex
