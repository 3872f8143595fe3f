#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Icon, "ICON_TUNEDEX", {7, 11, 0, 0}},
    {-1, ControlKind::TextCentre, "Confirm to leave Tunedex.", {0, 17, 235, 10}},
    {1, ControlKind::DefaultPushButton, "E&xit", {8, 44, 35, 14}},
    {1002, ControlKind::PushButton, "&Stop CD && exit", {50, 44, 63, 14}},
    {1003, ControlKind::PushButton, "&Eject CD && exit", {120, 44, 60, 14}},
    {2, ControlKind::PushButton, "&Cancel", {187, 44, 40, 14}},
};

}  // namespace

const DialogTemplate kExitTunedexDialog{
    "EXIT_TUNEDEX", "Tunedex", {10, 20, 235, 64}, kDialogFont, kControls};

}  // namespace tunedex
