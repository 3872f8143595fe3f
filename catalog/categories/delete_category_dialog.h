#pragma once

// The handler of DLG_DELCAT: what becomes of the records that carry a category being deleted.

#include <string>

#include "catalog/categories/category_slots.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum DeleteCategoryDialogId : int {
    kDeleteLeaveRecords = 1075,   // radio: "leave all records as they are."
    kDeleteChangeRecords = 1078,  // radio: "browse through all affected records and"
    kDeleteReplacementList = 1077,
    kDeleteHelpButton = 1061,
};

struct DeleteCategoryChoice {
    enum class Kind { Cancel, LeaveRecords, ChangeRecords };
    Kind kind = Kind::Cancel;
    // The name the records get with ChangeRecords; empty when `oldName` was the only category.
    std::string replacement;
};

// Offers every used slot but `oldName` as the replacement, the first selected, with "browse
// through all affected records and" checked; the list is enabled exactly while "leave all
// records as they are." is not checked. OK fills `choice` and ends with 1; Cancel leaves it.
DialogHandler DeleteCategory(const CategorySlots& categories, const std::string& oldName,
                             DeleteCategoryChoice& choice, std::function<void()> requestHelp);

}  // namespace tunedex
