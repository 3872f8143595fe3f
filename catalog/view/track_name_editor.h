#pragma once

// The track-name editor (DLG_EDIT_TRACKNAME): one track's name.

#include <string>

#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

constexpr int kTrackNameEdit = 1016;

// OK puts at most 50 characters of the field into `name`; Cancel leaves it alone. `name` must
// outlive the dialog.
DialogHandler EditTrackName(std::string& name);

}  // namespace tunedex
