#pragma once

#include <functional>

class QMenu;

namespace tunedex {

class CommandRegistry;
class MainWindow;
struct PlayerState;

// The tray icon's context menu: Play or Pause (as the player's state asks), Stop, Next,
// Previous, Restore and Exit. The items issue their commands and are greyed as the registry
// greys them; while `recording` says so, only Restore and Exit (which ends the recording
// first) are offered, since the recording plays the CD itself. Owned by the window.
QMenu* MakeTrayMenu(MainWindow& window, const CommandRegistry& commands, const PlayerState& player,
                    std::function<bool()> recording);

}  // namespace tunedex
