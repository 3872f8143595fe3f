/*
 * Swaps the window for a tray icon and back, holding off Qt's quit on last window closed in
 * between. The icon is built once, on the first Enter, so SetMenu must come before it.
 */
#include "app/window/tray_place.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

namespace tunedex {

void TrayPlace::Enter() {
    if (!icon_) {
        icon_ = new QSystemTrayIcon(window_.windowIcon(), &window_);
        icon_->setContextMenu(menu_);
        QObject::connect(
            icon_, &QSystemTrayIcon::activated, &window_,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A double click can report both reasons; the second Leave returns at once because
                // holds_ is already false.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    Leave();
                }
            });
    }
    holds_ = true;
    icon_->show();
    // A message box closing while the window is hidden must not end the program.
    quitOnCloseBefore_ = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    window_.hide();
}

void TrayPlace::Leave() {
    if (!holds_) return;
    holds_ = false;
    icon_->hide();
    QApplication::setQuitOnLastWindowClosed(quitOnCloseBefore_);
    window_.showNormal();
    window_.activateWindow();
    window_.raise();
}

void TrayPlace::SetToolTip(const QString& tip) {
    if (icon_) icon_->setToolTip(tip);
}

void TrayPlace::HideIcon() {
    if (icon_) icon_->hide();
}

}  // namespace tunedex
