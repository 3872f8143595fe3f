#include "platform/dialogs/filtered_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/ansi_text.h"

namespace tunedex {

FilteredEdit::FilteredEdit(const QString& text, bool upperCase, QWidget* parent)
    : QLineEdit(text, parent), upperCase_(upperCase) {}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = upperCase_ ? event->text().toUpper() : event->text();
    const std::string ansi = ToAnsi(typed);
    if (ansi.size() != 1 || (event->modifiers() & Qt::ControlModifier) != 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (filter && !filter(ToAnsi(text()), ansi[0])) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (typed != event->text() && ansi[0] >= ' ') {
        insert(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (onDoubleClick) onDoubleClick();
}

}  // namespace tunedex
