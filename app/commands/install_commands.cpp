#include "app/commands/install_commands.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <limits>

#include "app/app_state.h"
#include "app/commands/accelerator_filter.h"
#include "app/commands/command_availability_menu.h"
#include "app/commands/command_dispatch.h"
#include "app/commands/command_menu.h"
#include "app/commands/help_key_filter.h"
#include "app/commands/main_key_hook.h"
#include "app/commands/main_window_navigation.h"
#include "app/commands/program_session.h"
#include "app/commands/transfer_commands.h"
#include "app/commands/tray_menu.h"
#include "app/window/main_window.h"

namespace tunedex {
namespace {

// Everything InstallCommands sets up, owned by the window.
class CommandsOfWindow : public QObject {
public:
    CommandsOfWindow(MainWindow& window, AppState& state)
        : QObject(&window),
          state_(state),
          menu_(*window.menuBar(), [this](int command) { Dispatch(command, CommandSource::Menu); }),
          navigation_(window, state),
          accelerators_(
              window, [this](int command) { return registry_.IsAvailable(command); },
              [this](int command) { Dispatch(command, CommandSource::Accelerator); }),
          helpKeys_([this](int command) { Post(command); }),
          keyHook_(navigation_, [this](int command) { Post(command); }),
          session_(window, state, menu_) {
        for (QMenu* menu : menu_.menus()) {
            connect(menu, &QMenu::aboutToShow, this, [this] {
                ApplyCommandAvailability(menu_, state_.toc, state_.player);
                menu_.ShowKeysForFocus(IsEditField(QApplication::focusWidget()));
            });
        }
        connect(&window, &MainWindow::commandIssued, this,
                [this](int command) { Dispatch(command, CommandSource::Window); });
        connect(&window, &MainWindow::fileDropped, this,
                [&window, &state](const DroppedFile& dropped) {
                    OpenDroppedFile(window, state, dropped);
                });
        qApp->installEventFilter(&accelerators_);
        qApp->installEventFilter(&helpKeys_);
        qApp->installEventFilter(&keyHook_);
        // The availability is the menu's: its rules applied, then its items asked.
        registry_.SetAvailability([this](int command) {
            ApplyCommandAvailability(menu_, state_.toc, state_.player);
            return menu_.IsCommandEnabled(command);
        });
        window.SetTrayMenu(
            MakeTrayMenu(window, registry_, state.player, [this] { return session_.Recording(); }));
    }

    InstalledCommands Installed() { return {registry_, session_}; }

private:
    void Dispatch(int command, CommandSource source) { registry_.Issue(command, source); }
    // A posted command is handled once the present event is done, as a posted message is.
    void Post(int command) {
        QMetaObject::invokeMethod(
            this, [this, command] { Dispatch(command, CommandSource::Window); },
            Qt::QueuedConnection);
    }

    AppState& state_;
    CommandRegistry registry_;
    CommandMenu menu_;
    MainWindowNavigation navigation_;
    AcceleratorFilter accelerators_;
    HelpKeyFilterProc helpKeys_;
    MainKeyHookProc keyHook_;
    ProgramSession session_;
};

}  // namespace

InstalledCommands InstallCommandRouting(MainWindow& window, AppState& state,
                                        CommandRegistry::Handler handle) {
    const InstalledCommands installed = (new CommandsOfWindow(window, state))->Installed();
    installed.registry.Add(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                           std::move(handle));
    return installed;
}

InstalledCommands InstallCommands(MainWindow& window, AppState& state) {
    const InstalledCommands installed = (new CommandsOfWindow(window, state))->Installed();
    RegisterTunedexCommands(installed.registry, window, state, installed.session);
    return installed;
}

}  // namespace tunedex
