#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/app_state.h"
#include "app/window/bitmaps.h"
#include "app/window/button_mouse.h"
#include "app/window/dropped_file.h"
#include "app/window/record_form.h"
#include "app/window/tray_place.h"
#include "app/window/window_fonts.h"

namespace tunedex {

// The program's one window: the black front panel with its LED display and bitmap buttons,
// and below it the record form (record_form.h), under a menu bar. It shows
// the program's state and reports what the user does; it decides nothing about the disc, the
// player or the catalog (the commands' ProgramSession does, over this window).
//
// Start-up makes it with the program's state, installs the commands over it (menu bar,
// keys, the session that opens the device, polls at timer 1 and looks the disc up), and
// calls ApplyTopmost() and ShowAtStart() (which applies the title-bar mode before the first
// show).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppState& state);
    ~MainWindow() override;

    static constexpr int kClientWidth = 600;
    static constexpr int kDefaultClientHeight = 378;
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kCaptionNoteMs = 2500;

    // --- window modes ---------------------------------------------------------------------
    // Shows the window minimized when the setting `minimized` is 1, else normally; without
    // its title bar from the start when `titlebar` is 1.
    void ShowAtStart();
    // Makes the window topmost or not after the setting `on_top`, keeping its place and size.
    void ApplyTopmost();
    // Applies the setting `titlebar`: 1 takes away the caption and the menu bar (the top 12
    // pixels of the client then drag the window and a double click outside the controls
    // brings the title bar back); 0 gives them back.
    void ApplyTitleBarMode();
    // Brings the window back from the tray or the task bar and to the front.
    void RestoreWindow();
    // The tray icon's context menu, made by whoever sends its commands.
    void SetTrayMenu(QMenu* menu) { tray_.SetMenu(menu); }
    // Asked before the window closes (the close box, close()); false keeps it open. Without
    // one the window just closes.
    void SetCloseGuard(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }
    // Writes the settings file, with the window's place and height unless it is minimized or
    // in the tray. Shut-down and the option dialogs' OK write it this one way.
    void SaveSettingsFile();
    // A short note after the caption for a few seconds ("record saved"); a new caption or
    // minimizing ends it.
    void ShowCaptionNote(const std::string& note);

    // --- timer 1 --------------------------------------------------------------------------
    // Every kPollIntervalMs while it runs the window tells pollDue(); a walk over the catalog
    // stops it and starts it again after.
    void KillPollTimer() { pollTimer_.stop(); }
    void RestartPollTimer() { pollTimer_.start(kPollIntervalMs); }
    bool PollTimerActive() const { return pollTimer_.isActive(); }

    // --- what the player's state shows ----------------------------------------------------
    // Redraws the panel's changing parts when the window is visible (the icon caption instead
    // when minimized) and tells displayRefreshed().
    void RefreshDisplay();
    // The minimized window's caption, or the tray icon's tip.
    void UpdateIconCaption();
    // The hourglass over the whole program, or the usual cursor back.
    void SetBusyCursor(bool busy);
    // The record fields, the category list and the track grid below the panel.
    RecordForm& Form() { return *form_; }
    const RecordForm& Form() const { return *form_; }

    // --- the panel ------------------------------------------------------------------------
    const ButtonMouseState& ButtonMouse() const { return buttonMouse_; }
    QWidget* ClientArea() const { return client_; }
    // The LED display in words, as a screen reader is told it.
    std::string DisplayValue() const;

signals:
    // A command number from a bitmap button (its release), a record field (its edit) or a
    // double-clicked track number.
    void commandIssued(int command);
    // Timer 1 ticked.
    void pollDue();
    // RefreshDisplay ran: the player's values may have changed.
    void displayRefreshed();
    // A disc image or a catalog was dropped on the window (see dropped_file.h).
    void fileDropped(const DroppedFile& dropped);
    // The window is being destroyed: the last moment to read its place.
    void ending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PaintClient(QPainter& painter);
    // The form's background from the desktop's palette (see form_colours.h).
    void ApplyFormBackground();
    void HandleButtonMouse(QMouseEvent* event);
    bool HandleTitleBarMouse(QMouseEvent* event);
    void SetCaption(const std::string& caption);
    void EndCaptionNote();
    void ClientResized(const QResizeEvent* event);
    void OnMinimized();
    void OnRestored();
    void SetFrame(bool caption);
    void ShowInTray();
    void ApplyStoredHeight();
    std::string IconCaption() const;

    AppState& state_;
    WindowFonts fonts_;
    DisplayBitmaps bitmaps_;
    QWidget* client_ = nullptr;
    std::unique_ptr<RecordForm> form_;
    ButtonMouseState buttonMouse_;
    QTimer pollTimer_;
    QString savedCaption_;
    QTimer captionNote_;
    QMenuBar* savedMenuBar_ = nullptr;
    QMargins savedFrame_;  // the frame around the client while the title bar is off
    TrayPlace tray_{*this};
    bool storedHeightApplied_ = false;
    std::function<bool()> mayClose_;
};

}  // namespace tunedex
