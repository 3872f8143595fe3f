#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "CD-Audio:", {10, 6, 44, 8}},
    {-1, ControlKind::TextCentre, "L  /  R", {10, 16, 40, 8}},
    {1082, ControlKind::ScrollBar, "", {17, 26, 9, 62}, kControlVertical},
    {1083, ControlKind::ScrollBar, "", {34, 26, 9, 62}, kControlVertical},
    {-1, ControlKind::TextLeft, "Line-In:", {62, 6, 44, 8}},
    {-1, ControlKind::TextCentre, "L  /  R", {62, 16, 40, 8}},
    {1084, ControlKind::ScrollBar, "", {69, 26, 9, 62}, kControlVertical},
    {1085, ControlKind::ScrollBar, "", {86, 26, 9, 62}, kControlVertical},
    {1018, ControlKind::CheckBox, "Lock L/R", {10, 94, 60, 10}},
    {1, ControlKind::DefaultPushButton, "OK", {116, 8, 40, 14}},
    {2, ControlKind::PushButton, "Cancel", {116, 26, 40, 14}},
    {1061, ControlKind::PushButton, "&Help", {116, 44, 40, 14}},
};

}  // namespace

const DialogTemplate kOptionsVolumeDialog{
    "DLG_OPTIONS_VOLUME", "Set volume", {40, 40, 164, 112}, kDialogFont, kControls};

}  // namespace tunedex
