#include "app/commands/tray_menu.h"

#include <QMenu>
#include <utility>

#include "app/commands/command_registry.h"
#include "app/window/main_window.h"
#include "player/player_state.h"

namespace tunedex {

QMenu* MakeTrayMenu(MainWindow& window, const CommandRegistry& commands, const PlayerState& player,
                    std::function<bool()> recording) {
    auto* menu = new QMenu(&window);
    menu->setObjectName("TrayMenu");
    // Each item issues the command in its data.
    QAction* playPause = menu->addAction(QString());
    for (const auto& [text, command] :
         {std::pair{"S&top", kCmdStop}, std::pair{"&Next track", kCmdNextTrack},
          std::pair{"P&revious track", kCmdPreviousTrack}}) {
        menu->addAction(text)->setData(command);
    }
    menu->addSeparator();
    QObject::connect(menu->addAction("&Restore"), &QAction::triggered, &window,
                     [&window] { window.RestoreWindow(); });
    menu->addAction("E&xit")->setData(kCmdExit);
    QObject::connect(menu, &QMenu::triggered, &window, [&commands](QAction* action) {
        if (action->data().isValid()) commands.Issue(action->data().toInt(), CommandSource::Window);
    });
    const auto refresh = [menu, playPause, &commands, &player, recording = std::move(recording)] {
        const bool pauses = player.active && !player.paused;
        playPause->setText(pauses ? "P&ause" : "&Play");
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
