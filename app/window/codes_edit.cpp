#include "app/window/codes_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QValidator>

#include "catalog/codes/codes_field.h"
#include "platform/ansi_text.h"

namespace tunedex {
namespace {

// Pasted text is shown in upper case, as the typed letters are.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

CodesEdit::CodesEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new UpperCaseValidator(this));
}

bool CodesEdit::AcceptsCharacter(const QString& text, QChar typed) {
    if (typed.unicode() < 32) return true;
    const std::string character = ToAnsi(QString(typed));
    return !character.empty() && CodesFieldAccepts(ToAnsi(text), character[0]);
}

void CodesEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.size() != 1 || typed[0].unicode() < 32 || typed[0].unicode() == 127 ||
        (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!AcceptsCharacter(text(), typed[0])) {
        QApplication::beep();
        event->accept();
        return;
    }
    QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                    event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&upper);
}

}  // namespace tunedex
