#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "1. Code:", {8, 10, 40, 8}},
    {1086, ControlKind::ComboBox, "", {50, 8, 142, 110}},
    {-1, ControlKind::TextLeft, "2. Code:", {8, 26, 40, 8}},
    {1087, ControlKind::ComboBox, "", {50, 24, 142, 110}},
    {-1, ControlKind::TextLeft, "3. Code:", {8, 42, 40, 8}},
    {1088, ControlKind::ComboBox, "", {50, 40, 142, 110}},
    {-1, ControlKind::TextLeft, "4. Code:", {8, 58, 40, 8}},
    {1089, ControlKind::ComboBox, "", {50, 56, 142, 110}},
    {-1, ControlKind::TextLeft, "5. Code:", {8, 74, 40, 8}},
    {1090, ControlKind::ComboBox, "", {50, 72, 142, 110}},
    {1, ControlKind::DefaultPushButton, "OK", {8, 96, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {75, 96, 50, 14}},
    {1061, ControlKind::PushButton, "&Help", {142, 96, 50, 14}},
};

}  // namespace

const DialogTemplate kSelectCodesDialog{
    "DLG_SEL_CODES", "Select codes", {20, 20, 200, 118}, kDialogFont, kControls};

}  // namespace tunedex
