#pragma once

// The handlers of the two dialogs that take one category name: DLG_ADD_NEWCAT (a new name)
// and DLG_EDIT_CAT (a category's new name). Both allow 20 characters and refuse a name that
// another slot already holds, keeping the dialog open.

#include <string>

#include "catalog/categories/category_slots.h"
#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

enum CategoryNameDialogId : int {
    kNewCategoryEdit = 1016,     // DLG_ADD_NEWCAT
    kEditedCategoryEdit = 1077,  // DLG_EDIT_CAT
};

// OK is enabled only while the field holds text; on OK the name goes into `name` and the
// dialog ends with 1.
DialogHandler AddNewCategory(const CategorySlots& categories, std::string& name);

// Shows `oldName`; OK refuses an empty name, and a name held by a slot unless it is `oldName`
// itself. An accepted name goes into `name` and the dialog ends with 1.
DialogHandler EditCategory(const CategorySlots& categories, const std::string& oldName,
                           std::string& name);

}  // namespace tunedex
