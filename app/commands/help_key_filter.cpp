#include "app/commands/help_key_filter.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMenu>

#include "resources/command_numbers.h"

namespace tunedex {
namespace {

bool InDialogOrMenu(const QObject* watched) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr) return false;
    const QWidget* window = widget->window();
    // An open drop-down list is a window of its own; it belongs to the window of its box.
    while (window->windowType() == Qt::Popup && qobject_cast<const QMenu*>(window) == nullptr &&
           window->parentWidget() != nullptr) {
        window = window->parentWidget()->window();
    }
    return qobject_cast<const QDialog*>(window) != nullptr ||
           qobject_cast<const QMenu*>(window) != nullptr;
}

}  // namespace

HelpKeyFilterProc::HelpKeyFilterProc(CommandPoster post) : post_(std::move(post)) {}

bool HelpKeyFilterProc::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    if (static_cast<const QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    if (InDialogOrMenu(watched) && firstDelivery_(watched, event)) post_(kCmdHelpForDialog);
    return false;
}

}  // namespace tunedex
