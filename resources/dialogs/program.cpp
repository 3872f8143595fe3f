#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "Tracks:", {8, 6, 100, 8}},
    {1001, ControlKind::ListBox, "", {8, 16, 100, 112}, kControlExtendedSelection},
    {-1, ControlKind::TextLeft, "Current program:", {164, 6, 100, 8}},
    {1000, ControlKind::ListBox, "", {164, 16, 100, 112}, kControlExtendedSelection},
    {1002, ControlKind::PushButton, "Add ->", {114, 24, 44, 14}},
    {1004, ControlKind::PushButton, "Add all ->", {114, 42, 44, 14}},
    {1003, ControlKind::PushButton, "Delete", {114, 72, 44, 14}},
    {1006, ControlKind::PushButton, "Delete all", {114, 90, 44, 14}},
    {1, ControlKind::DefaultPushButton, "OK", {8, 138, 50, 14}},
    {2, ControlKind::PushButton, "Cancel", {76, 138, 50, 14}},
    {1007, ControlKind::PushButton, "Shuffle", {146, 138, 50, 14}},
    {1061, ControlKind::PushButton, "&Help", {214, 138, 50, 14}},
};

}  // namespace

const DialogTemplate kProgramDialog{
    "DLG_PROGRAM", "Program", {20, 20, 272, 159}, kDialogFont, kControls};

}  // namespace tunedex
