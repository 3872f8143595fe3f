#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "Find code:", {8, 10, 44, 8}},
    {1104, ControlKind::ComboBox, "", {54, 8, 138, 110}},
    {-1, ControlKind::TextLeft, "Change to:", {8, 28, 44, 8}},
    {1105, ControlKind::ComboBox, "", {54, 26, 138, 110}},
    {1, ControlKind::DefaultPushButton, "OK", {8, 50, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {75, 50, 50, 14}},
    {1061, ControlKind::PushButton, "&Help", {142, 50, 50, 14}},
};

}  // namespace

const DialogTemplate kChangeCodesDialog{
    "DLG_CHANGECODES", "Change codes", {20, 20, 200, 72}, kDialogFont, kControls};

}  // namespace tunedex
