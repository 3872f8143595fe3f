#include "platform/dialogs/widget_dialog_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVariant>

#include "platform/ansi_text.h"
#include "platform/dialogs/dialog_control_id.h"
#include "platform/dialogs/dialog_units.h"
#include "platform/dialogs/layout_units.h"
#include "platform/dialogs/filtered_edit.h"
#include "platform/dialogs/picture_control.h"
#include "platform/dialogs/row_list.h"
#include "platform/dialogs/tab_stop_delegate.h"
#include "platform/stored_length.h"

namespace tunedex {

QWidget* WidgetDialogControls::Control(int id) const {
    for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
        if (widget->property(kControlIdProperty) == QVariant(id)) return widget;
    }
    return nullptr;
}

std::string WidgetDialogControls::Text(int id) const {
    QWidget* control = Control(id);
    if (auto* picture = dynamic_cast<PictureControl*>(control))
        return QFile::encodeName(picture->DroppedPath()).toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return ToAnsi(edit->text());
    if (auto* label = qobject_cast<QLabel*>(control)) return ToAnsi(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return ToAnsi(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(control)) return ToAnsi(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(control)) return ToAnsi(combo->currentText());
    return {};
}

void WidgetDialogControls::SetText(int id, const std::string& text) {
    QWidget* control = Control(id);
    const QString qtext = FromAnsi(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(qtext);
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(qtext);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(qtext);
    if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(qtext);
}

bool WidgetDialogControls::Checked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button != nullptr && button->isCheckable() && button->isChecked();
}

void WidgetDialogControls::SetChecked(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (button != nullptr && button->isCheckable()) button->setChecked(checked);
}

bool WidgetDialogControls::Enabled(int id) const {
    QWidget* control = Control(id);
    return control != nullptr && control->isEnabled();
}

void WidgetDialogControls::Enable(int id, bool enabled) {
    if (QWidget* control = Control(id)) control->setEnabled(enabled);
}

void WidgetDialogControls::Focus(int id) {
    if (QWidget* control = Control(id)) control->setFocus();
}

void WidgetDialogControls::SetTextLimit(int id, int bytes) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) LimitStoredLength(edit, bytes);
}

void WidgetDialogControls::SetCharacterFilter(int id, CharacterFilter filter) {
    if (auto* edit = dynamic_cast<FilteredEdit*>(Control(id))) edit->filter = std::move(filter);
}

int WidgetDialogControls::TextWidth(const std::string& text) const {
    int width = 0;
    for (const char c : text) {
        int& advance = advances_[static_cast<unsigned char>(c)];
        if (advance < 0) {
            advance = QFontMetrics(dialog_->font()).horizontalAdvance(FromAnsi(std::string(1, c)));
        }
        width += advance;
    }
    return width;
}

int WidgetDialogControls::HorizontalBaseUnit() const {
    const LayoutUnits units = LayoutUnitsOf(*dialog_);
    return AcrossToPixels(4, units.base, units.scale);
}

RowListView* WidgetDialogControls::RowList(int id) const {
    return dynamic_cast<RowListView*>(Control(id));
}

void WidgetDialogControls::ClearItems(int id) {
    QWidget* control = Control(id);
    if (auto* rows = dynamic_cast<RowListView*>(control)) rows->Rows().Clear();
    if (auto* list = qobject_cast<QListWidget*>(control)) list->clear();
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->clear();
}

void WidgetDialogControls::AddItem(int id, const std::string& text) {
    QWidget* control = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(control)) list->addItem(FromAnsi(text));
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->addItem(FromAnsi(text));
}

int WidgetDialogControls::ItemCount(int id) const {
    QWidget* control = Control(id);
    if (auto* rows = dynamic_cast<RowListView*>(control)) return rows->Rows().Count();
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count();
    return 0;
}

std::string WidgetDialogControls::ItemText(int id, int index) const {
    QWidget* control = Control(id);
    if (auto* rows = dynamic_cast<RowListView*>(control)) {
        return rows->Rows().Text(index);
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QListWidgetItem* item = list->item(index);
        return item != nullptr ? ToAnsi(item->text()) : std::string();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) return ToAnsi(combo->itemText(index));
    return {};
}

int WidgetDialogControls::Selection(int id) const {
    QWidget* control = Control(id);
    if (auto* rows = dynamic_cast<RowListView*>(control)) {
        const QModelIndex current = rows->currentIndex();
        return current.isValid() && rows->selectionModel()->isSelected(current) ? current.row()
                                                                                : -1;
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QListWidgetItem* item = list->currentItem();
        return item != nullptr && item->isSelected() ? list->row(item) : -1;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    return -1;
}

void WidgetDialogControls::SetSelection(int id, int index) {
    QWidget* control = Control(id);
    if (auto* rows = dynamic_cast<RowListView*>(control)) {
        if (index < 0 || index >= rows->Rows().Count()) {
            rows->selectionModel()->clear();
        } else {
            const QModelIndex row = rows->Rows().index(index);
            rows->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
            rows->scrollTo(row);
        }
    }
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

std::vector<int> WidgetDialogControls::SelectedItems(int id) const {
    std::vector<int> rows;
    if (RowList(id) != nullptr) {
        const int selected = Selection(id);
        if (selected >= 0) rows.push_back(selected);
    }
    if (QListWidget* list = List(id)) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected()) rows.push_back(row);
        }
    }
    return rows;
}

QListWidget* WidgetDialogControls::List(int id) const {
    return qobject_cast<QListWidget*>(Control(id));
}

void WidgetDialogControls::InsertItem(int id, int index, const std::string& text) {
    if (QListWidget* list = List(id)) {
        list->insertItem(index < 0 || index > list->count() ? list->count() : index,
                         FromAnsi(text));
    }
}

void WidgetDialogControls::DeleteItem(int id, int index) {
    if (RowListView* rows = RowList(id)) {
        // As in the old list boxes, deleting the selected row leaves none selected.
        const bool selected = Selection(id) == index;
        rows->Rows().Remove(index);
        if (selected) rows->selectionModel()->clear();
    }
    if (QListWidget* list = List(id)) delete list->takeItem(index);
}

void WidgetDialogControls::AddItems(int id, const std::vector<std::string>& texts) {
    if (QListWidget* list = List(id)) {
        for (const std::string& text : texts) list->addItem(FromAnsi(text));
    }
}

std::vector<std::string> WidgetDialogControls::Items(int id) const {
    if (RowListView* rows = RowList(id)) return rows->Rows().Texts();
    std::vector<std::string> texts;
    for (int index = 0; index < ItemCount(id); ++index) texts.push_back(ItemText(id, index));
    return texts;
}

void WidgetDialogControls::SetItemText(int id, int index, const std::string& text) {
    if (QListWidget* list = List(id)) {
        if (QListWidgetItem* item = list->item(index)) item->setText(FromAnsi(text));
    }
}

void WidgetDialogControls::SetRowPainter(int id, int rowHeight, RowPainter painter,
                                         RowSource source) {
    RowListView* rows = RowList(id);
    if (rows == nullptr) return;
    rows->Rows().SetSource(std::move(source));
    rows->SetRowHeight(rowHeight);
    rows->setItemDelegate(new RowPainterDelegate(*rows, std::move(painter), rows->bitmaps));
}

void WidgetDialogControls::AddRowItems(int id, const std::vector<RowItem>& items) {
    if (RowListView* rows = RowList(id)) rows->Rows().Append(items);
}

void WidgetDialogControls::InsertRowItem(int id, int index, RowItem item) {
    if (RowListView* rows = RowList(id)) rows->Rows().Insert(index, item);
}

void WidgetDialogControls::SetRowItem(int id, int index, RowItem item) {
    if (RowListView* rows = RowList(id)) rows->Rows().Replace(index, item);
}

RowItem WidgetDialogControls::RowItemAt(int id, int index) const {
    const RowListView* rows = RowList(id);
    if (rows == nullptr || index < 0 || index >= rows->Rows().Count()) return 0;
    return rows->Rows().Item(index);
}

std::vector<RowItem> WidgetDialogControls::RowItems(int id) const {
    const RowListView* rows = RowList(id);
    return rows != nullptr ? rows->Rows().Items() : std::vector<RowItem>{};
}

void WidgetDialogControls::RedrawRows(int id) {
    if (RowListView* rows = RowList(id)) rows->Rows().TextsChanged();
}

void WidgetDialogControls::SetItemSelected(int id, int index, bool selected) {
    if (RowList(id) != nullptr) {
        // One row at most is selected in an owner-drawn list.
        if (selected) {
            SetSelection(id, index);
        } else if (index == -1 || index == Selection(id)) {
            SetSelection(id, -1);
        }
        return;
    }
    QListWidget* list = List(id);
    if (list == nullptr) return;
    if (index == -1) {
        for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(selected);
    } else if (QListWidgetItem* item = list->item(index)) {
        item->setSelected(selected);
    }
}

int WidgetDialogControls::TopItem(int id) const {
    if (RowListView* rows = RowList(id)) {
        const QModelIndex top = rows->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : (rows->Rows().Count() > 0 ? 0 : -1);
    }
    QListWidget* list = List(id);
    if (list == nullptr || list->count() == 0) return -1;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void WidgetDialogControls::SetTopItem(int id, int index) {
    if (RowListView* rows = RowList(id)) {
        if (index >= 0 && index < rows->Rows().Count()) {
            rows->scrollTo(rows->Rows().index(index), QAbstractItemView::PositionAtTop);
        }
    }
    QListWidget* list = List(id);
    if (list == nullptr) return;
    if (QListWidgetItem* item = list->item(index)) {
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

void WidgetDialogControls::SetTabStop(int id, int dialogUnits) {
    QListWidget* list = List(id);
    if (list == nullptr) return;
    const LayoutUnits units = LayoutUnitsOf(*dialog_);
    const int pixels = AcrossToPixels(dialogUnits, units.base, units.scale);
    auto* delegate = dynamic_cast<TabStopDelegate*>(list->itemDelegate());
    if (delegate == nullptr) {
        delegate = new TabStopDelegate(list);
        list->setItemDelegate(delegate);
    }
    delegate->SetTabStop(pixels);
    list->viewport()->update();
}

void WidgetDialogControls::SetRange(int id, int minimum, int maximum) {
    if (auto* bar = qobject_cast<QScrollBar*>(Control(id))) bar->setRange(minimum, maximum);
}

// While the thumb is dragged the bar tells of a move before its value follows the thumb.
int WidgetDialogControls::Value(int id) const {
    QWidget* control = Control(id);
    if (auto* heading = qobject_cast<QHeaderView*>(control)) {
        return heading->property(kClickedColumnProperty).toInt();
    }
    auto* bar = qobject_cast<QScrollBar*>(control);
    return bar != nullptr ? bar->sliderPosition() : 0;
}

void WidgetDialogControls::SetValue(int id, int value) {
    QWidget* control = Control(id);
    if (auto* heading = qobject_cast<QHeaderView*>(control)) {
        heading->setSortIndicator(value, Qt::AscendingOrder);
    }
    if (auto* bar = qobject_cast<QScrollBar*>(control)) bar->setValue(value);
}

void WidgetDialogControls::SetColumnWidths(int id, const std::vector<int>& pixels) {
    auto* heading = qobject_cast<QHeaderView*>(Control(id));
    if (heading == nullptr) return;
    for (std::size_t column = 0; column < pixels.size() && column < std::size_t(heading->count());
         ++column) {
        heading->resizeSection(static_cast<int>(column), pixels[column]);
    }
}

namespace {

QByteArray TimerProperty(int timerId) {
    return QByteArray(WidgetDialogControls::kTimerPropertyPrefix.data(),
                      static_cast<qsizetype>(WidgetDialogControls::kTimerPropertyPrefix.size())) +
           QByteArray::number(timerId);
}

}  // namespace

void WidgetDialogControls::SetTimer(int timerId, int milliseconds) {
    KillTimer(timerId);
    dialog_->setProperty(TimerProperty(timerId), dialog_->startTimer(milliseconds));
}

void WidgetDialogControls::KillTimer(int timerId) {
    const QByteArray name = TimerProperty(timerId);
    const QVariant running = dialog_->property(name);
    if (!running.isValid()) return;
    dialog_->killTimer(running.toInt());
    dialog_->setProperty(name, QVariant());
}

void WidgetDialogControls::End(int result) {
    dialog_->done(result);
}

void WidgetDialogControls::SetImage(int id, const std::string& imageBytes) {
    if (auto* picture = dynamic_cast<PictureControl*>(Control(id))) picture->SetImage(imageBytes);
}

}  // namespace tunedex
