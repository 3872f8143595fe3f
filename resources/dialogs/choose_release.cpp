#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1,
     ControlKind::TextLeft,
     "The database knows several releases of this disc:",
     {8, 8, 260, 8}},
    {4201, ControlKind::ListBox, "", {8, 20, 260, 88}},
    {1, ControlKind::DefaultPushButton, "OK", {82, 114, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {144, 114, 50, 14}},
};

}  // namespace

const DialogTemplate kChooseReleaseDialog{
    "DLG_CHOOSE_RELEASE", "Choose Release", {20, 20, 276, 134}, kDialogFont, kControls};

}  // namespace tunedex
