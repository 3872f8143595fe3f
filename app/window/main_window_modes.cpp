// The main window's modes: always on top, no title bar, minimized with its caption or in the
// system tray, and the stored height.

#include <QApplication>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/window/icon_caption.h"
#include "app/window/main_window.h"
#include "platform/ansi_text.h"

namespace tunedex {
namespace {

constexpr int kSavedCaptionLimit = 120;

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
    if (off == windowFlags().testFlag(Qt::FramelessWindowHint)) return;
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
        form_->ApplyFieldColours();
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
    form_->LayoutTrackRows();
    if (!isMaximized()) setWindowTitle(savedCaption_);
}

void MainWindow::ShowInTray() {
    if (!isMinimized()) return;
    tray_.Enter();
    UpdateIconCaption();
}

void MainWindow::RestoreWindow() {
    if (tray_.Holds()) {
        tray_.Leave();
        return;
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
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
    if (tray_.Holds()) {
        const bool chosen = settings.ShowIconic != 0 && state_.toc.loaded;
        tray_.SetToolTip(chosen ? FromAnsi(IconCaption()) : savedCaption_);
        return;
    }
    if (settings.ShowIconic == 0 || !state_.toc.loaded || settings.hide || !isMinimized()) return;
    setWindowTitle(FromAnsi(IconCaption()));
}

}  // namespace tunedex
