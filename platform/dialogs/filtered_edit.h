#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/dialogs/dialog_controls.h"

namespace tunedex {

// A dialog's edit: typed characters pass the handler's filter (a refused one beeps), letters
// may be made upper case as they are typed, and a double click is reported.
class FilteredEdit : public QLineEdit {
public:
    FilteredEdit(const QString& text, bool upperCase, QWidget* parent);

    CharacterFilter filter;
    std::function<void()> onDoubleClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool upperCase_;
};

}  // namespace tunedex
