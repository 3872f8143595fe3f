#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "New category:", {8, 6, 144, 8}},
    {1016, ControlKind::Edit, "", {8, 16, 144, 12}},
    {1, ControlKind::DefaultPushButton, "OK", {8, 36, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {102, 36, 50, 14}},
};

}  // namespace

const DialogTemplate kAddNewCategoryDialog{
    "DLG_ADD_NEWCAT", "Add new category", {30, 30, 160, 58}, kDialogFont, kControls};

}  // namespace tunedex
