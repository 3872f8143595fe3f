#include "app/commands/accelerator_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/commands/accelerator_table.h"

namespace tunedex {

bool IsForMainWindow(const QObject* watched, const QWidget& mainWindow) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget != nullptr && widget->window() == &mainWindow &&
           QApplication::activePopupWidget() == nullptr;
}

AcceleratorFilter::AcceleratorFilter(QWidget& mainWindow, AvailabilityCheck isAvailable,
                                     CommandSink send)
    : mainWindow_(mainWindow), isAvailable_(std::move(isAvailable)), send_(std::move(send)) {}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!keyEvent || !IsForMainWindow(watched, mainWindow_)) return false;
    const auto command = AcceleratorCommand(AcceleratorKey(*static_cast<QKeyEvent*>(event)));
    if (!command) return false;
    // Claiming the shortcut keeps a field's own Ctrl+C or Ctrl+V from running first.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (isAvailable_(*command)) send_(*command);
    return true;
}

}  // namespace tunedex
