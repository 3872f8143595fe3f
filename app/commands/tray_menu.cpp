#include "app/commands/tray_menu.h"

#include <QMenu>
#include <utility>

#include "app/commands/command_registry.h"
#include "app/window/main_window.h"
#include "player/player_state.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

// The items: "&Play", "P&ause", "S&top", "&Next track", "P&revious track", "&Restore", "E&xit".
constexpr int kPlayText = 787;
constexpr int kPauseText = 788;
constexpr int kStopText = 789;
constexpr int kNextTrackText = 790;
constexpr int kPreviousTrackText = 791;
constexpr int kRestoreText = 792;
constexpr int kExitText = 793;

}  // namespace

QMenu* MakeTrayMenu(MainWindow& window, const CommandRegistry& commands, const PlayerState& player,
                    std::function<bool()> recording) {
    auto* menu = new QMenu(&window);
    menu->setObjectName("TrayMenu");
    // Each item issues the command in its data.
    QAction* playPause = menu->addAction(QString());
    for (const auto& [text, command] :
         {std::pair{kStopText, kCmdStop}, std::pair{kNextTrackText, kCmdNextTrack},
          std::pair{kPreviousTrackText, kCmdPreviousTrack}}) {
        menu->addAction(LoadString(text))->setData(command);
    }
    menu->addSeparator();
    QObject::connect(menu->addAction(LoadString(kRestoreText)), &QAction::triggered, &window,
                     [&window] { window.RestoreWindow(); });
    menu->addAction(LoadString(kExitText))->setData(kCmdExit);
    QObject::connect(menu, &QMenu::triggered, &window, [&commands](QAction* action) {
        if (action->data().isValid()) commands.Issue(action->data().toInt(), CommandSource::Window);
    });
    const auto refresh = [menu, playPause, &commands, &player, recording = std::move(recording)] {
        const bool pauses = player.active && !player.paused;
        playPause->setText(LoadString(pauses ? kPauseText : kPlayText));
        playPause->setData(pauses ? kCmdPause : kCmdPlay);
        for (QAction* action : menu->actions()) {
            const int command = action->data().toInt();
            if (!action->data().isValid() || command == kCmdExit) continue;
            action->setEnabled(!recording() && commands.IsAvailable(command));
        }
    };
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
    return menu;
}

}  // namespace tunedex
