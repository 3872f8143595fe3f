#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1,
     ControlKind::TextLeft,
     "Records of the catalog may carry this category. Tunedex can browse through all records "
     "that have it and change their category.",
     {8, 6, 208, 26}},
    {1075, ControlKind::RadioButton, "leave all records as they are.", {8, 34, 200, 10}},
    {1078, ControlKind::RadioButton, "browse through all affected records and", {8, 48, 200, 10}},
    {-1, ControlKind::TextLeft, "change the category to:", {20, 64, 88, 8}},
    {1077, ControlKind::ComboBox, "", {110, 62, 100, 72}},
    {1, ControlKind::DefaultPushButton, "OK", {8, 88, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {86, 88, 50, 14}},
    {1061, ControlKind::PushButton, "&Help", {164, 88, 50, 14}},
};

}  // namespace

const DialogTemplate kDeleteCategoryDialog{
    "DLG_DELCAT", "Delete category", {20, 20, 222, 110}, kDialogFont, kControls};

}  // namespace tunedex
