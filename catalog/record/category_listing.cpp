#include "catalog/record/category_listing.h"

#include <algorithm>

#include "catalog/record/record_messages.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {

void EnsureCategoryListed(Settings& settings, RecordFieldsView& fields, const std::string& name) {
    if (name.empty()) {
        fields.SelectFirstCategory();
        return;
    }
    auto& slots = settings.Category;
    const auto used = std::find(slots.begin(), slots.end(), std::string());
    if (std::find(slots.begin(), used, name) != used) {
        fields.SelectCategory(name);
        return;
    }
    const int answer =
        ShowMessageBox(MessageOwner::MainWindow, FormatText(kCategoryNotFoundText, name.c_str()),
                       LoadString(kWarningCaptionString), MB_YESNO);
    if (answer != IDYES) {
        fields.SelectFirstCategory();
        return;
    }
    if (used == slots.end()) {
        ShowMessageBox(MessageOwner::MainWindow,
                       FormatText(kTooManyCategoriesText, static_cast<int>(kCategorySlots)),
                       LoadString(kErrorCaptionString), MB_OK);
        fields.SelectFirstCategory();
        return;
    }
    *used = name.substr(0, kCategoryTextLimit);
    fields.AppendCategory(*used);
    fields.SelectCategory(*used);
}

}  // namespace tunedex
