#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "Sampling-Rate:", {8, 8, 64, 8}},
    {1055, ControlKind::TextLeft, "", {76, 8, 50, 8}},
    {-1, ControlKind::TextLeft, "Channels:", {8, 20, 64, 8}},
    {1056, ControlKind::TextLeft, "", {76, 20, 50, 8}},
    {-1, ControlKind::TextLeft, "Bits per sample:", {8, 32, 64, 8}},
    {1057, ControlKind::TextLeft, "", {76, 32, 50, 8}},
    {-1, ControlKind::TextLeft, "Recording track:", {8, 44, 64, 8}},
    {1058, ControlKind::TextLeft, "", {76, 44, 50, 8}},
    {-1, ControlKind::TextLeft, "Remaining time:", {8, 56, 64, 8}},
    {1059, ControlKind::TextLeft, "", {76, 56, 50, 8}},
    {2, ControlKind::DefaultPushButton, "Cancel", {46, 72, 40, 14}},
};

}  // namespace

const DialogTemplate kProgressDialog{
    "DLG_PROGRESS", "Record in progress...", {60, 60, 132, 92}, kDialogFont, kControls};

}  // namespace tunedex
