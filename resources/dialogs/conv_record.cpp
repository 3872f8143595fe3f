#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

// The lower part is the progress window's bar.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::TextCentre, "Please wait...", {0, 6, 180, 8}},
    {-1, ControlKind::TextCentre, "converting database into new format", {0, 16, 180, 8}},
};

}  // namespace

const DialogTemplate kConvRecordDialog{
    "CONV_RECORD", "Convert database", {40, 30, 180, 56}, kDialogFont, kControls};

}  // namespace tunedex
