#pragma once

namespace tunedex {

class CommandMenu;
struct DiscToc;
struct PlayerState;

// Greys and checks the items whose availability follows the player: Pause (checked while
// paused), Stop, Next, Previous, Fast forward, Rewind and Save current record. Runs whenever a
// menu is about to open and before an accelerator is translated.
void ApplyCommandAvailability(CommandMenu& menu, const DiscToc& toc, const PlayerState& player);

// Greys the Control menu without a disc (Eject aside); with one enables it after the player's
// rules and lists the disc's tracks in its track submenu. Runs whenever a disc comes or goes.
void RebuildControlMenu(CommandMenu& menu, const DiscToc& toc, const PlayerState& player);

}  // namespace tunedex
