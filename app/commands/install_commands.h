#pragma once

#include "app/commands/command_registry.h"

namespace tunedex {

class MainWindow;
struct AppState;

// Gives the main window its menu bar, the accelerator keys, F1 in dialogs and menus, and
// its keyboard navigation, and hands every command of the menu, the keys, the panel's
// buttons and the fields to the registry it returns, with every operation registered. Call
// once, right after the window is made; all of it goes away with the window.
CommandRegistry& InstallCommands(MainWindow& window, AppState& state);

// The same with every command handed to `handle` instead of the operations.
CommandRegistry& InstallCommandRouting(MainWindow& window, AppState& state,
                                       CommandRegistry::Handler handle);

}  // namespace tunedex
