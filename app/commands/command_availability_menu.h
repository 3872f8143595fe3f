#pragma once

namespace tunedex {

class CommandMenu;
struct DiscToc;
struct PlayerState;

// Greys and checks the items whose availability follows the player: Pause (checked while
// paused), Stop, Next, Previous, Fast forward, Rewind and Save current record. Runs whenever a
// menu is about to open and before an accelerator is translated.
void ApplyCommandAvailability(CommandMenu& menu, const DiscToc& toc, const PlayerState& player);

}  // namespace tunedex
