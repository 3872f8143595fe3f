#pragma once

namespace tunedex {

class CommandRegistry;
class MainWindow;
class ProgramSession;
struct AppState;

// Registers the operation of every command of the menu, the accelerators, the panel's buttons
// and the fields. Any command but a track key first cancels a pending "+10" entry.
void RegisterTunedexCommands(CommandRegistry& registry, MainWindow& window, AppState& state,
                             ProgramSession& session);

}  // namespace tunedex
