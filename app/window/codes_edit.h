#pragma once

#include <QLineEdit>

namespace tunedex {

// The codes field: at most five different letters A-Z, typed in any case and kept in upper
// case; any other printable key beeps and is dropped.
class CodesEdit : public QLineEdit {
public:
    explicit CodesEdit(QWidget* parent);

    // Whether a typed character may go into a field that holds `text`.
    static bool AcceptsCharacter(const QString& text, QChar typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tunedex
