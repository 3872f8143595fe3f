// The main window's modes: always on top, no title bar, minimized with its caption or in the
// system tray, the stored height, and the Control menu's track submenu.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/window/icon_caption.h"
#include "app/window/main_window.h"
#include "platform/ansi_text.h"
#include "player/command_availability.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kSavedCaptionLimit = 120;
constexpr int kControlMenuPosition = 2;
constexpr int kTrackSubmenuPosition = 7;
// The tray menu's items: "&Play", "P&ause", "S&top", "&Next track", "P&revious track",
// "&Restore", "E&xit".
constexpr int kTrayPlay = 787;
constexpr int kTrayPause = 788;
constexpr int kTrayStop = 789;
constexpr int kTrayNextTrack = 790;
constexpr int kTrayPreviousTrack = 791;
constexpr int kTrayRestore = 792;
constexpr int kTrayExit = 793;

}  // namespace

void MainWindow::ShowAtStart() {
    // A window manager still framing a new window loses it when its flags change at once, so
    // the title-bar mode is applied before the first show.
    if (state_.settings.titlebar == 1) ApplyTitleBarMode();
    if (state_.settings.minimized == 1)
        showMinimized();
    else
        show();
}

void MainWindow::ApplyTopmost() {
    // Changing a flag hides a shown window; only a window that was shown is shown again, so
    // start-up can apply this before the first show.
    // pos() and move() count the frame, so the stored place stays the frame's corner.
    const bool shown = isVisible();
    const QPoint place = pos();
    const QSize extent = size();
    setWindowFlag(Qt::WindowStaysOnTopHint, state_.settings.on_top != 0);
    move(place);
    resize(extent);
    if (shown) show();
}

void MainWindow::ApplyTitleBarMode() {
    const bool off = state_.settings.titlebar == 1;
    if (off == windowFlags().testFlag(Qt::FramelessWindowHint)) {
        if (!off) RebuildControlMenu();
        return;
    }
    // The window keeps its outer place: without the caption the client grows into it, with
    // the caption back it shrinks by the frame it had before.
    const bool shown = isVisible();
    QRect place = frameGeometry();
    if (off) {
        const QRect client = geometry();
        savedFrame_ = QMargins(client.left() - place.left(), client.top() - place.top(),
                               place.right() - client.right(), place.bottom() - client.bottom());
        savedMenuBar_ = menuBar();
        savedMenuBar_->hide();
    } else {
        place = place.marginsRemoved(savedFrame_);
        if (savedMenuBar_) savedMenuBar_->show();
        savedMenuBar_ = nullptr;
    }
    SetFrame(!off);
    setGeometry(place);
    if (shown) show();
    if (!off) RebuildControlMenu();
}

// With the caption: system menu, sizing border, minimize and close boxes, no maximize box.
// Without it only the sizing border is left. Topmost stays as it is.
void MainWindow::SetFrame(bool caption) {
    Qt::WindowFlags flags = Qt::Window | (windowFlags() & Qt::WindowStaysOnTopHint);
    if (caption) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    setWindowFlags(flags);
}

// Runs after the first paint: only a window the window manager has framed and shown knows
// its frame. A window shown minimized is painted, and sized, when it is first restored.
void MainWindow::ApplyStoredHeight() {
    if (storedHeightApplied_ || isMinimized()) return;
    storedHeightApplied_ = true;
    const int outerHeight = state_.settings.YSize;
    if (outerHeight < 0) return;
    const int frameExtra = frameGeometry().height() - height();
    resize(width(), std::max(0, outerHeight - frameExtra));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) {
        // The desktop switched between a light and a dark theme: the form follows it.
        ApplyFormBackground();
        ApplyFieldColours();
        client_->update();
        return;
    }
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized)
        OnMinimized();
    else if (!isMinimized() && wasMinimized)
        OnRestored();
}

void MainWindow::OnMinimized() {
    if (captionNote_.isActive()) EndCaptionNote();
    savedCaption_ = windowTitle().left(kSavedCaptionLimit);
    UpdateIconCaption();
    // Here a minimized window has no desktop icon to move away; with `hide` it leaves the
    // task bar for the system tray instead.
    if (state_.settings.hide && QSystemTrayIcon::isSystemTrayAvailable()) {
        QTimer::singleShot(0, this, [this] { ShowInTray(); });
    }
}

void MainWindow::OnRestored() {
    // A window started minimized gets its stored height now, not only at a paint that may come
    // before the window system has put it back.
    ApplyStoredHeight();
    LayoutTrackRows();
    if (!isMaximized()) setWindowTitle(savedCaption_);
}

void MainWindow::ShowInTray() {
    if (!isMinimized()) return;
    if (!trayIcon_) {
        trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
        trayIcon_->setContextMenu(TrayMenu());
        connect(
            trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    RestoreFromTray();
                }
            });
    }
    inTray_ = true;
    UpdateIconCaption();
    trayIcon_->show();
    // A message box closing while the window is hidden must not end the program.
    quitOnCloseBeforeTray_ = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    hide();
}

void MainWindow::RestoreFromTray() {
    if (!inTray_) return;
    inTray_ = false;
    trayIcon_->hide();
    QApplication::setQuitOnLastWindowClosed(quitOnCloseBeforeTray_);
    showNormal();
    activateWindow();
    raise();
}

void MainWindow::RestoreWindow() {
    if (inTray_) {
        RestoreFromTray();
        return;
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

QMenu* MainWindow::TrayMenu() {
    if (trayMenu_) return trayMenu_;
    trayMenu_ = new QMenu(this);
    // Each item sends the command in its data; the first one Play or Pause as the panel's
    // state asks.
    QAction* playPause = trayMenu_->addAction(QString());
    for (const auto& [text, command] :
         {std::pair{kTrayStop, kCmdStop}, std::pair{kTrayNextTrack, kCmdNextTrack},
          std::pair{kTrayPreviousTrack, kCmdPreviousTrack}}) {
        trayMenu_->addAction(LoadString(text))->setData(command);
    }
    trayMenu_->addSeparator();
    connect(trayMenu_->addAction(LoadString(kTrayRestore)), &QAction::triggered, this,
            [this] { RestoreWindow(); });
    trayMenu_->addAction(LoadString(kTrayExit))->setData(kCmdExit);
    connect(trayMenu_, &QMenu::triggered, this, [this](QAction* action) {
        if (action->data().isValid()) emit commandIssued(action->data().toInt());
    });
    // The Control menu's rules, applied as the menu opens; a recording plays the CD itself, so
    // while it runs only Restore and Exit (which ends it first) are offered.
    const auto refresh = [this, playPause] {
        const PlayerState& player = state_.player;
        const bool pauses = player.active && !player.paused;
        playPause->setText(LoadString(pauses ? kTrayPause : kTrayPlay));
        playPause->setData(pauses ? kCmdPause : kCmdPlay);
        for (QAction* action : trayMenu_->actions()) {
            const int command = action->data().toInt();
            if (!action->data().isValid() || command == kCmdExit) continue;
            action->setEnabled(!Recording() && ControlCommandEnabled(state_.toc, command) &&
                               CommandState(state_.toc, player, command).enabled);
        }
    };
    refresh();
    connect(trayMenu_, &QMenu::aboutToShow, this, refresh);
    return trayMenu_;
}

std::string MainWindow::IconCaption() const {
    const CurrentDisc& disc = state_.currentDisc;
    IconCaptionSource source{disc.artist,           disc.title,
                             state_.player.active,  state_.player.currentTrack,
                             state_.toc.trackCount, state_.player.trackTime};
    return BuildIconCaption(state_.settings.ShowIconic, source);
}

void MainWindow::UpdateIconCaption() {
    const Settings& settings = state_.settings;
    if (inTray_) {
        const bool chosen = settings.ShowIconic != 0 && state_.toc.loaded;
        trayIcon_->setToolTip(chosen ? FromAnsi(IconCaption()) : savedCaption_);
        return;
    }
    if (settings.ShowIconic == 0 || !state_.toc.loaded || settings.hide || !isMinimized()) return;
    setWindowTitle(FromAnsi(IconCaption()));
}

QMenu* MainWindow::ControlMenu() const {
    const QList<QAction*> menus = menuBar()->actions();
    return menus.size() > kControlMenuPosition ? menus[kControlMenuPosition]->menu() : nullptr;
}

void MainWindow::RebuildControlMenu() {
    ApplyFieldColours();
    QMenu* control = ControlMenu();
    if (!control) return;
    const QList<QAction*> items = control->actions();
    for (QAction* item : items) {
        if (item->isSeparator()) continue;
        // The track submenu's entry counts as its first track's command.
        const int command = item->menu() != nullptr ? kCmdTrackKeyZero + 1 : item->data().toInt();
        item->setEnabled(ControlCommandEnabled(state_.toc, command) &&
                         CommandState(state_.toc, state_.player, command).enabled);
    }
    if (!state_.toc.loaded) return;
    QMenu* tracks =
        items.size() > kTrackSubmenuPosition ? items[kTrackSubmenuPosition]->menu() : nullptr;
    if (!tracks) return;
    const QList<QAction*> trackItems = tracks->actions();
    for (qsizetype i = 1; i < trackItems.size(); ++i) {
        tracks->removeAction(trackItems[i]);
        delete trackItems[i];
    }
    // Qt lays a menu taller than the screen out in columns by itself, so 99 tracks fit.
    for (int track = 2; track <= state_.toc.trackCount; ++track) {
        QAction* item = tracks->addAction(QString::number(track));
        item->setData(5000 + track);
        connect(item, &QAction::triggered, this,
                [this, track] { emit commandIssued(5000 + track); });
    }
}

}  // namespace tunedex
