#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::GroupBox, "Records", {6, 4, 170, 88}},
    {4301, ControlKind::RadioButton, "&All records", {12, 18, 158, 10}},
    {4302, ControlKind::RadioButton, "Those of the &print selection:", {12, 32, 158, 10}},
    {4303, ControlKind::TextLeft, "", {24, 44, 146, 24}},
    {4304, ControlKind::PushButton, "&Selection...", {24, 72, 60, 14}},
    {1, ControlKind::DefaultPushButton, "OK", {182, 8, 48, 14}},
    {2, ControlKind::PushButton, "Cancel", {182, 26, 48, 14}},
};

}  // namespace

const DialogTemplate kExportCatalogDialog{
    "DLG_EXPORT", "Export catalog", {30, 20, 236, 98}, kDialogFont, kControls};

}  // namespace tunedex
