#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

// The lower part is the progress window's bar.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextCentre, "Please wait...", {0, 6, 160, 8}},
    {1106, ControlKind::TextCentre, "", {0, 16, 160, 8}},
};

}  // namespace

const DialogTemplate kCodeBrowseDialog{
    "DLG_CODEBROWSE", "Changing codes", {40, 30, 160, 56}, kDialogFont, kControls};

}  // namespace tunedex
