#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::GroupBox, "On start ...", {8, 9, 72, 52}},
    {1009, ControlKind::RadioButton, "None", {17, 20, 36, 10}},
    {1010, ControlKind::RadioButton, "Play", {17, 33, 35, 10}},
    {1011, ControlKind::RadioButton, "Shuffle", {17, 46, 35, 10}},
    {1012, ControlKind::CheckBox, "Run iconic", {96, 20, 58, 8}},
    {1014, ControlKind::CheckBox, "Auto repeat", {96, 35, 58, 8}},
    {1, ControlKind::DefaultPushButton, "OK", {14, 76, 34, 14}},
    {2, ControlKind::PushButton, "Cancel", {61, 76, 40, 14}},
    {1061, ControlKind::PushButton, "&Help", {114, 76, 38, 14}},
};

}  // namespace

const DialogTemplate kStartOptionsDialog{
    "DLG_START_OPTIONS", "Start options", {50, 50, 167, 96}, kDialogFont, kControls};

}  // namespace tunedex
