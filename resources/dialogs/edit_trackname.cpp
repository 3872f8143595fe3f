#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {1016, ControlKind::Edit, "", {6, 8, 180, 12}},
    {1, ControlKind::DefaultPushButton, "OK", {36, 28, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {106, 28, 50, 14}},
};

}  // namespace

const DialogTemplate kEditTrackNameDialog{
    "DLG_EDIT_TRACKNAME", "Edit track name", {40, 40, 192, 50}, kDialogFont, kControls};

}  // namespace tunedex
