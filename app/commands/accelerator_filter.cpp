/*
 * Turns key events into commands before the focused widget receives them. Qt offers a key first as
 * ShortcutOverride and then as KeyPress: eventFilter claims the first and sends the command on the
 * second, so one press does not send it twice. Both passes go through the same tests in the same
 * order, and a false answer lets the event travel on to the widget.
 */
#include "app/commands/accelerator_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

#include "app/commands/accelerator_table.h"

namespace tunedex {

bool IsForMainWindow(const QObject* watched, const QWidget& mainWindow) {
    // Objects that are not widgets, such as a QWindow, become null here and are turned away.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget != nullptr && widget->window() == &mainWindow &&
           QApplication::activePopupWidget() == nullptr;
}

bool IsEditingKey(QKeyCombination key) {
    static constexpr QKeySequence::StandardKey kEditing[] = {
        QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste,
        QKeySequence::Cut,       QKeySequence::Undo, QKeySequence::Redo};
    // keyBindings lists whole sequences, so the single key is wrapped as one before comparing.
    const QKeySequence pressed(key);
    for (const QKeySequence::StandardKey standard : kEditing) {
        if (QKeySequence::keyBindings(standard).contains(pressed)) return true;
    }
    return false;
}

bool IsEditField(const QObject* widget) {
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit != nullptr && !edit->isReadOnly();
}

AcceleratorFilter::AcceleratorFilter(QWidget& mainWindow, AvailabilityCheck isAvailable,
                                     CommandSink send)
    : mainWindow_(mainWindow), isAvailable_(std::move(isAvailable)), send_(std::move(send)) {}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || !IsForMainWindow(watched, mainWindow_)) return false;
    const QKeyCombination key = AcceleratorKey(*static_cast<QKeyEvent*>(event));
    const auto command = AcceleratorCommand(key);
    if (!command) return false;
    // A field the user types in keeps the keys every text field has.
    if (IsEditField(watched) && IsEditingKey(key)) return false;
    // Claiming the shortcut keeps a field's own Ctrl+C or Ctrl+V from running first.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // The key of an unavailable command is still swallowed, so the field with the focus does not
    // take it as input.
    if (isAvailable_(*command)) send_(*command);
    return true;
}

}  // namespace tunedex
