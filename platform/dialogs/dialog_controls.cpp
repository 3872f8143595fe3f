#include "platform/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVariant>

#include "platform/ansi_text.h"
#include "platform/dialogs/dialog_control_id.h"

namespace tunedex {

QWidget* DialogControls::Control(int id) const {
    for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
        if (widget->property(kControlIdProperty) == QVariant(id)) return widget;
    }
    return nullptr;
}

std::string DialogControls::Text(int id) const {
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return ToAnsi(edit->text());
    if (auto* label = qobject_cast<QLabel*>(control)) return ToAnsi(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return ToAnsi(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(control)) return ToAnsi(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(control)) return ToAnsi(combo->currentText());
    return {};
}

void DialogControls::SetText(int id, const std::string& text) {
    QWidget* control = Control(id);
    const QString qtext = FromAnsi(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(qtext);
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(qtext);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(qtext);
    if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(qtext);
}

bool DialogControls::Checked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button != nullptr && button->isCheckable() && button->isChecked();
}

void DialogControls::SetChecked(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (button != nullptr && button->isCheckable()) button->setChecked(checked);
}

bool DialogControls::Enabled(int id) const {
    QWidget* control = Control(id);
    return control != nullptr && control->isEnabled();
}

void DialogControls::Enable(int id, bool enabled) {
    if (QWidget* control = Control(id)) control->setEnabled(enabled);
}

void DialogControls::Focus(int id) {
    if (QWidget* control = Control(id)) control->setFocus();
}

void DialogControls::ClearItems(int id) {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) list->clear();
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->clear();
}

void DialogControls::AddItem(int id, const std::string& text) {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) list->addItem(FromAnsi(text));
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->addItem(FromAnsi(text));
}

int DialogControls::ItemCount(int id) const {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count();
    return 0;
}

std::string DialogControls::ItemText(int id, int index) const {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QListWidgetItem* item = list->item(index);
        return item != nullptr ? ToAnsi(item->text()) : std::string();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) return ToAnsi(combo->itemText(index));
    return {};
}

int DialogControls::Selection(int id) const {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QListWidgetItem* item = list->currentItem();
        return item != nullptr && item->isSelected() ? list->row(item) : -1;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    return -1;
}

void DialogControls::SetSelection(int id, int index) {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (index < 0 || index >= list->count()) {
            list->clearSelection();
            list->setCurrentRow(-1);
        } else {
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    }
}

std::vector<int> DialogControls::SelectedItems(int id) const {
    std::vector<int> rows;
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected()) rows.push_back(row);
        }
    }
    return rows;
}

void DialogControls::SetRange(int id, int minimum, int maximum) {
    if (auto* bar = qobject_cast<QScrollBar*>(Control(id))) bar->setRange(minimum, maximum);
}

int DialogControls::Value(int id) const {
    auto* bar = qobject_cast<QScrollBar*>(Control(id));
    return bar != nullptr ? bar->value() : 0;
}

void DialogControls::SetValue(int id, int value) {
    if (auto* bar = qobject_cast<QScrollBar*>(Control(id))) bar->setValue(value);
}

void DialogControls::End(int result) {
    dialog_->done(result);
}

}  // namespace tunedex
