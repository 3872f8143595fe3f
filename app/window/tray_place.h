#pragma once

class QMenu;
class QString;
class QSystemTrayIcon;
class QWidget;

namespace tunedex {

// A minimized window's place in the system tray instead of the task bar: its icon, with the
// context menu given, stands for the hidden window until a click brings the window back.
class TrayPlace {
public:
    explicit TrayPlace(QWidget& window) : window_(window) {}
    TrayPlace(const TrayPlace&) = delete;
    TrayPlace& operator=(const TrayPlace&) = delete;

    void SetMenu(QMenu* menu) { menu_ = menu; }
    bool Holds() const { return holds_; }
    // Hides the window behind the icon.
    void Enter();
    // The window back, normal and in front; the icon goes.
    void Leave();
    void SetToolTip(const QString& tip);
    // The program is ending: the icon goes at once.
    void HideIcon();

private:
    QWidget& window_;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* menu_ = nullptr;
    bool holds_ = false;
    bool quitOnCloseBefore_ = true;
};

}  // namespace tunedex
