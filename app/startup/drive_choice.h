#pragma once

#include <string>

#include "app/app_state.h"

namespace tunedex {

// Why the --drive= choice can be neither a disc image nor a CD drive (a drive is a block
// device): a named pipe, a socket or a character device, links followed. Handed to the drive
// library, a pipe would stall start-up for good. Empty when the choice may be tried.
std::string RefusedDriveChoice(const std::string& drive);

// Puts the chosen drive or image into the CD-audio device. One that cannot be used leaves the
// device without a drive, as on a machine without one; the user is told why in a warning box
// before the device reports that it has no disc.
void ChooseDrive(const AppState& state);

}  // namespace tunedex
