#include "player/command_availability.h"

namespace tunedex {

bool ControlMenuEnabled(const DiscToc& toc) {
    return toc.loaded;
}

MenuItemState CommandState(const DiscToc& toc, const PlayerState& player, int command) {
    MenuItemState state;
    switch (command) {
        case kCommandPause:
            state.enabled = player.active;
            state.checked = player.paused;
            break;
        case kCommandStop:
        case kCommandFastForward:
        case kCommandRewind: state.enabled = player.active; break;
        case kCommandPreviousTrack:
            state.enabled = player.listMode ? player.listIndex != 0 : player.displayedTrack > 1;
            break;
        case kCommandNextTrack:
            state.enabled = player.listMode ? !AtLastListEntry(player)
                                            : player.displayedTrack != toc.trackCount;
            break;
        case kCommandSaveCurrentRecord: state.enabled = toc.loaded; break;
        default: break;
    }
    return state;
}

}  // namespace tunedex
