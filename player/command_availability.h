#pragma once

// Which Control-menu commands are available: applied when the menu is opened, and an
// accelerator of a greyed command has no effect.

#include "player/disc_toc.h"
#include "player/player_state.h"

namespace tunedex {

enum PlayerCommand : int {
    kCommandPlay = 106,
    kCommandPause = 107,
    kCommandStop = 108,
    kCommandNextTrack = 109,
    kCommandPreviousTrack = 110,
    kCommandFastForward = 111,
    kCommandRewind = 112,
    kCommandShuffle = 123,
    kCommandProgram = 124,
    kCommandRepeat = 125,
    kCommandEject = 132,
    kCommandLapRemain = 133,
    kCommandIntro = 141,
    kCommandSaveCurrentRecord = 1000,
};

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
};

// The whole Control menu is greyed while no disc is loaded.
bool ControlMenuEnabled(const DiscToc& toc);

// The state of one command's menu item; commands without a rule are enabled and unchecked.
MenuItemState CommandState(const DiscToc& toc, const PlayerState& player, int command);

}  // namespace tunedex
