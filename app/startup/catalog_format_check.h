#pragma once

#include <functional>
#include <memory>

#include "app/app_state.h"
#include "platform/dialogs/progress_meter.h"

namespace tunedex {

// The start-up step that tests the catalog's record format, as the main window is made and
// before any disc is looked up or saved: a catalog of the previous format is converted, its
// records dated today, with `openProgress` showing the run. Run any later, a disc saved first
// would put a record of today's format first in disc-key order, and the catalog would never be
// converted.
void CheckCatalogFormatAtStart(const AppState& state,
                               const std::function<std::unique_ptr<ProgressMeter>()>& openProgress);

}  // namespace tunedex
