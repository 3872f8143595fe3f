#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextLeft, "FF/REW-interval (mm:ss):", {46, 12, 84, 8}},
    {1016, ControlKind::Edit, "", {130, 10, 23, 13}},
    {1022, ControlKind::ScrollBar, "", {154, 10, 8, 13}, kControlVertical},
    {-1, ControlKind::TextRight, "Intro-time (seconds):", {45, 27, 80, 8}},
    {1017, ControlKind::Edit, "", {130, 25, 23, 13}},
    {1024, ControlKind::ScrollBar, "", {154, 25, 8, 13}, kControlVertical},
    {-1, ControlKind::GroupBox, "On exit ...", {5, 43, 134, 48}},
    {1009, ControlKind::RadioButton, "Continue &play", {19, 58, 55, 9}},
    {1010, ControlKind::RadioButton, "&Confirm", {19, 73, 36, 10}},
    {1011, ControlKind::RadioButton, "&Stop CD", {85, 58, 38, 10}},
    {1012, ControlKind::RadioButton, "&Eject CD", {85, 73, 38, 10}},
    {-1, ControlKind::GroupBox, "On new CD ...", {143, 43, 56, 48}},
    {1037, ControlKind::RadioButton, "&None", {149, 54, 35, 10}},
    {1038, ControlKind::RadioButton, "P&lay", {149, 66, 35, 10}},
    {1039, ControlKind::RadioButton, "S&huffle", {149, 78, 35, 10}},
    {-1, ControlKind::GroupBox, "If iconic, display ...", {5, 94, 104, 43}},
    {100, ControlKind::CheckBox, "&Artist", {16, 107, 40, 10}},
    {101, ControlKind::CheckBox, "&Track", {16, 121, 39, 10}},
    {102, ControlKind::CheckBox, "T&itle", {65, 107, 35, 10}},
    {103, ControlKind::CheckBox, "Ti&me", {65, 121, 35, 10}},
    {1041, ControlKind::CheckBox, "Hi&de Icon", {128, 100, 46, 10}},
    {1042, ControlKind::CheckBox, "Al&ways on top", {128, 113, 58, 10}},
    {1040, ControlKind::CheckBox, "Autosa&ve", {128, 126, 47, 10}},
    {1, ControlKind::DefaultPushButton, "OK", {34, 154, 38, 14}},
    {2, ControlKind::PushButton, "Cancel", {88, 154, 36, 14}},
    {1061, ControlKind::PushButton, "&Help", {140, 154, 34, 14}},
};

}  // namespace

const DialogTemplate kOptionsDialog{
    "OPTIONS", "Options", {50, 50, 208, 174}, kDialogFont, kControls};

}  // namespace tunedex
