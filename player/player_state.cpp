#include "player/player_state.h"

namespace tunedex {

PlayerState InitialPlayerState(const Settings& settings) {
    PlayerState player;
    player.repeat = settings.AutoRepeat != 0;
    player.poll.startAction = settings.onstart;
    return player;
}

std::int16_t PlayOrderEntry(const PlayerState& player, int index) {
    if (index < 0 || index >= kPlayOrderSize) return 0;
    return player.playOrder[index];
}

std::int16_t CurrentListEntry(const PlayerState& player) {
    return PlayOrderEntry(player, player.listIndex);
}

bool AtLastListEntry(const PlayerState& player) {
    return PlayOrderEntry(player, player.listIndex + 1) == 0;
}

}  // namespace tunedex
