#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {1069, ControlKind::TextCentre, "", {8, 8, 144, 8}},
    {1070, ControlKind::TextCentre, "", {8, 22, 144, 8}},
    {1071, ControlKind::TextCentre, "", {8, 36, 144, 8}},
};

}  // namespace

const DialogTemplate kPrintProgressDialog{
    "PRINT_PROGRESS", "Printing", {60, 60, 160, 52}, kDialogFont, kControls};

}  // namespace tunedex
