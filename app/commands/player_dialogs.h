#pragma once

// The player's own dialogs: the volume and the program of tracks.

#include "player/player_view.h"

namespace tunedex {

class MainWindow;
struct AppState;

void RunVolumeDialog(MainWindow& window, AppState& state);  // 149, Ctrl+V
// 124, F10: the player asks for it with a disc and the player stopped.
void RunProgramDialog(MainWindow& window, AppState& state, PlayerContext player);

}  // namespace tunedex
