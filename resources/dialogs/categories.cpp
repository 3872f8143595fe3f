#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {1000, ControlKind::ListBox, "", {8, 8, 110, 104}},
    {1, ControlKind::DefaultPushButton, "OK", {128, 8, 50, 14}},
    {1066, ControlKind::PushButton, "&Add...", {128, 30, 50, 14}},
    {1107, ControlKind::PushButton, "&Edit...", {128, 48, 50, 14}},
    {1074, ControlKind::PushButton, "&Delete...", {128, 66, 50, 14}},
    {1061, ControlKind::PushButton, "&Help", {128, 98, 50, 14}},
};

}  // namespace

const DialogTemplate kCategoriesDialog{
    "DLG_ADDCAT", "Categories", {20, 20, 186, 120}, kDialogFont, kControls};

}  // namespace tunedex
