#include "app/commands/command_availability_menu.h"

#include <QAction>
#include <QMenu>

#include "app/commands/command_menu.h"
#include "player/command_availability.h"
#include "resources/command_numbers.h"

namespace tunedex {
namespace {

constexpr int kCommandsWithRules[] = {
    kCmdPause,       kCmdStop,   kCmdNextTrack,        kCmdPreviousTrack,
    kCmdFastForward, kCmdRewind, kCmdSaveCurrentRecord};

}  // namespace

void ApplyCommandAvailability(CommandMenu& menu, const DiscToc& toc, const PlayerState& player) {
    for (const int command : kCommandsWithRules) {
        QAction* item = menu.action(command);
        if (item == nullptr) continue;
        const MenuItemState state = CommandState(toc, player, command);
        item->setEnabled(state.enabled);
        if (command == kCmdPause) {
            // Checkable only while paused: styles draw an empty box beside an unchecked item.
            item->setCheckable(state.checked);
            item->setChecked(state.checked);
        }
    }
}

void RebuildControlMenu(CommandMenu& menu, const DiscToc& toc, const PlayerState& player) {
    for (QAction* item : menu.controlMenu()->actions()) {
        if (item->isSeparator()) continue;
        // The track submenu's entry counts as its first track's command.
        const int command = item->menu() != nullptr ? kCmdTrackKeyZero + 1 : item->data().toInt();
        item->setEnabled(ControlCommandEnabled(toc, command) &&
                         CommandState(toc, player, command).enabled);
    }
    if (toc.loaded) menu.ListTracks(toc.trackCount);
}

}  // namespace tunedex
