#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

// The lower part is the progress window's bar.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextCentre, "Please wait...", {0, 6, 160, 8}},
    {-1, ControlKind::TextCentre, "converting old categories", {0, 16, 160, 8}},
};

}  // namespace

const DialogTemplate kBrowseDialog{
    "DLG_BROWSE", "Browsing database", {40, 30, 160, 56}, kDialogFont, kControls};

}  // namespace tunedex
