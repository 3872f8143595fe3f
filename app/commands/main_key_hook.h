#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "app/commands/first_delivery.h"
#include "app/window/track_grid.h"

class QKeyEvent;
class QWidget;

namespace tunedex {

// A numbered child control of the main window.
struct NumberedControl {
    int id;
    QWidget* widget;
};

// What the keyboard navigation needs from the main window.
class KeyNavigationTarget {
public:
    virtual ~KeyNavigationTarget() = default;
    virtual QWidget& window() = 0;
    // Every numbered control, in the order the window created them.
    virtual std::vector<NumberedControl> NumberedControls() = 0;
    virtual void ScrollTrackGrid(GridScroll request) = 0;
    virtual int ScrollRow() = 0;
    virtual int TrackCount() = 0;
};

// The main window's own keyboard: Tab and Shift+Tab through the record fields and the track
// grid, Page Up and Page Down scroll the grid, Ctrl+Home and Ctrl+End go to its first and
// last track; a double click in the codes field asks for the code selection (command 150).
// Tab goes no further, nor a page key on the scroll bar, which would page the grid again; the
// other keys still reach their field, so Home and End move the caret.
class MainKeyHookProc : public QObject {
public:
    using CommandPoster = std::function<void(int command)>;

    MainKeyHookProc(KeyNavigationTarget& target, CommandPoster post);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The numbered control that `widget` belongs to, or -1.
    int ControlIndexOf(const std::vector<NumberedControl>& controls, const QWidget* widget) const;
    bool HandleKey(const std::vector<NumberedControl>& controls, int present, QKeyEvent& key);
    void MoveTab(const std::vector<NumberedControl>& controls, int present, bool backward);
    void FocusControl(int id);

    KeyNavigationTarget& target_;
    CommandPoster post_;
    FirstDelivery firstDelivery_;
};

}  // namespace tunedex
