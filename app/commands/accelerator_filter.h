#pragma once

#include <QKeyCombination>
#include <QObject>
#include <functional>

class QWidget;

namespace tunedex {

// The accelerator table at work: a key of TUNEDEX_ACC pressed in the main window (whatever
// field has the focus) is taken before the field sees it and becomes its command. The
// availability check runs first, as the menu's would, and a greyed command's key sends
// nothing. Keys in dialogs and open menus are left alone, and so are the standard editing
// keys (select all, copy, paste...) while an editable text field has the focus.
class AcceleratorFilter : public QObject {
public:
    using AvailabilityCheck = std::function<bool(int command)>;
    using CommandSink = std::function<void(int command)>;

    AcceleratorFilter(QWidget& mainWindow, AvailabilityCheck isAvailable, CommandSink send);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& mainWindow_;
    AvailabilityCheck isAvailable_;
    CommandSink send_;
};

// True when `watched` is the main window or one of its controls and no menu is open.
bool IsForMainWindow(const QObject* watched, const QWidget& mainWindow);

// A key that every text field of this desktop uses for editing (Ctrl+C, Shift+Insert...).
bool IsEditingKey(QKeyCombination key);

// True when `widget` is a text field the user can type in.
bool IsEditField(const QObject* widget);

}  // namespace tunedex
