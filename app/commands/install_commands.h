#pragma once

#include <functional>

#include "resources/command_numbers.h"

namespace tunedex {

class MainWindow;
struct AppState;

// Gives the main window its menu bar, the accelerator keys, F1 in dialogs and menus, and
// its keyboard navigation, and hands every command of the menu, the keys, the panel's
// buttons and the fields to the dispatch. Call once, right after the window is made; all
// of it goes away with the window.
void InstallCommands(MainWindow& window, AppState& state);

// The same with every command handed to `handle` instead of the dispatch.
using CommandHandler = std::function<void(int command, CommandSource source)>;
void InstallCommandRouting(MainWindow& window, AppState& state, CommandHandler handle);

}  // namespace tunedex
