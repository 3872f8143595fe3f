#pragma once

#include "app/commands/command_registry.h"

namespace tunedex {

class MainWindow;
class ProgramSession;
struct AppState;

// What InstallCommands gives the window, owned by it.
struct InstalledCommands {
    CommandRegistry& registry;
    ProgramSession& session;
};

// Gives the main window its menu bar, the accelerator keys, F1 in dialogs and menus, its
// keyboard navigation, the tray icon's menu and the program's session over it, and hands every
// command of the menu, the keys, the panel's buttons and the fields to the registry, with
// every operation registered. Call once, right after the window is made; all of it goes away
// with the window.
InstalledCommands InstallCommands(MainWindow& window, AppState& state);

// The same with every command handed to `handle` instead of the operations.
InstalledCommands InstallCommandRouting(MainWindow& window, AppState& state,
                                        CommandRegistry::Handler handle);

}  // namespace tunedex
