#pragma once

#include "app/app_state.h"

namespace tunedex {

// The start-up steps before any window, in their order: the program's folders, the lock test
// in the catalog's folder, the settings, and the catalog, opened once (created when new) to
// prove it usable and to take the record buffer. False when start-up ends here; the user has
// been told why in a box without owner.
bool PrepareStart(AppState& state);

}  // namespace tunedex
