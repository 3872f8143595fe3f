#pragma once

#include <array>
#include <string_view>

#include "platform/dialogs/dialog_controls.h"

class QDialog;
class QListWidget;
class QWidget;

namespace tunedex {

class RowListView;

// DialogControls over the widgets of a dialog the builder made.
class WidgetDialogControls : public DialogControls {
public:
    explicit WidgetDialogControls(QDialog& dialog) : dialog_(&dialog) {}

    std::string Text(int id) const override;
    void SetText(int id, const std::string& text) override;
    bool Checked(int id) const override;
    void SetChecked(int id, bool checked) override;
    bool Enabled(int id) const override;
    void Enable(int id, bool enabled) override;
    void Focus(int id) override;
    void SetTextLimit(int id, int bytes) override;
    void SetCharacterFilter(int id, CharacterFilter filter) override;
    int TextWidth(const std::string& text) const override;
    int HorizontalBaseUnit() const override;
    void ClearItems(int id) override;
    void AddItem(int id, const std::string& text) override;
    int ItemCount(int id) const override;
    std::string ItemText(int id, int index) const override;
    int Selection(int id) const override;
    void SetSelection(int id, int index) override;
    void InsertItem(int id, int index, const std::string& text) override;
    void DeleteItem(int id, int index) override;
    void AddItems(int id, const std::vector<std::string>& texts) override;
    std::vector<std::string> Items(int id) const override;
    void SetItemText(int id, int index, const std::string& text) override;
    std::vector<int> SelectedItems(int id) const override;
    void SetItemSelected(int id, int index, bool selected) override;
    int TopItem(int id) const override;
    void SetTopItem(int id, int index) override;
    void SetTabStop(int id, int dialogUnits) override;
    void SetColumnWidths(int id, const std::vector<int>& pixels) override;
    void SetRowPainter(int id, int rowHeight, RowPainter painter, RowSource source) override;
    void AddRowItems(int id, const std::vector<RowItem>& items) override;
    void InsertRowItem(int id, int index, RowItem item) override;
    void SetRowItem(int id, int index, RowItem item) override;
    RowItem RowItemAt(int id, int index) const override;
    std::vector<RowItem> RowItems(int id) const override;
    void RedrawRows(int id) override;
    void SetImage(int id, const std::string& imageBytes) override;
    void SetRange(int id, int minimum, int maximum) override;
    int Value(int id) const override;
    void SetValue(int id, int value) override;
    void SetTimer(int timerId, int milliseconds) override;
    void KillTimer(int timerId) override;
    void End(int result) override;

    // The dialog's property "dialogTimer<timerId>" holds the Qt timer of a handler's timer.
    static constexpr std::string_view kTimerPropertyPrefix = "dialogTimer";
    // A column heading's column clicked last.
    static constexpr char kClickedColumnProperty[] = "clickedColumn";

private:
    QWidget* Control(int id) const;
    QListWidget* List(int id) const;
    RowListView* RowList(int id) const;

    QDialog* dialog_;
    // The advance of each Windows-1252 character in the dialog's font, -1 until it is first
    // measured: a text's width is the sum, as the old device contexts gave it, without a layout.
    mutable std::array<int, 256> advances_ = [] {
        std::array<int, 256> unmeasured{};
        unmeasured.fill(-1);
        return unmeasured;
    }();
};

}  // namespace tunedex
