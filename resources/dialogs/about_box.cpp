#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Icon, "ICON_TUNEDEX", {5, 9, 0, 0}},
    {-1, ControlKind::Icon, "ICON_TUNEDEX", {164, 9, 0, 0}},
    {-1, ControlKind::TextCentre, "Tunedex", {0, 14, 184, 8}},
    {-1, ControlKind::TextCentre, "Version 2.0", {0, 26, 184, 8}},
    {1, ControlKind::DefaultPushButton, "OK", {72, 163, 40, 14}},
};

}  // namespace

// The height is free: room for the OK button at y 163 and a small margin below it.
const DialogTemplate kAboutBoxDialog{
    "ABOUTBOX", "About Tunedex", {40, 20, 184, 184}, kDialogFont, kControls};

}  // namespace tunedex
