#pragma once

#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace tunedex {

// What a dialog's handler does to its controls, by id, without touching Qt. A control that
// the dialog does not have reads as empty (text "", unchecked, no items, selection -1) and
// ignores what it is told.
class DialogControls {
public:
    explicit DialogControls(QDialog& dialog) : dialog_(&dialog) {}

    std::string Text(int id) const;
    void SetText(int id, const std::string& text);

    bool Checked(int id) const;
    void SetChecked(int id, bool checked);

    bool Enabled(int id) const;
    void Enable(int id, bool enabled);
    void Focus(int id);

    // List and combo boxes.
    void ClearItems(int id);
    void AddItem(int id, const std::string& text);
    int ItemCount(int id) const;
    std::string ItemText(int id, int index) const;
    int Selection(int id) const;  // the current item, -1 for none
    void SetSelection(int id, int index);
    std::vector<int> SelectedItems(int id) const;  // in list order

    // Scroll bars.
    void SetRange(int id, int minimum, int maximum);
    int Value(int id) const;
    void SetValue(int id, int value);

    // Closes the dialog; the run that opened it returns `result`.
    void End(int result);

private:
    QWidget* Control(int id) const;

    QDialog* dialog_;
};

}  // namespace tunedex
