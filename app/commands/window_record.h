#pragma once

#include "catalog/record/current_disc_actions.h"

namespace tunedex {

class MainWindow;
struct AppState;

// The record's operations over the main window's fields and the program's current disc.
RecordContext RecordOf(MainWindow& window, AppState& state);

// The disc in DiscToc gets its key in the current record buffer, its record looked up and
// shown; a disc without one is offered a near match and named from its CD-Text.
void LookUpDiscInDrive(MainWindow& window, AppState& state);

}  // namespace tunedex
