#pragma once

#include "resources/command_numbers.h"

namespace tunedex {

class MainWindow;
struct AppState;

// Hands a command of the menu, an accelerator, a panel button or a field to the operation
// that does its work. Any command but a track key first cancels a pending "+10" entry;
// numbers without an operation do nothing.
void DispatchCommand(MainWindow& window, AppState& state, int command, CommandSource source);

}  // namespace tunedex
