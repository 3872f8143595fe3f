#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/row_drawing.h"

namespace tunedex {

// Whether a typed character may go into an edit that holds `text`; a refused one beeps.
using CharacterFilter = std::function<bool(const std::string& text, char typed)>;

// What a dialog's handler does to its controls, by id, without touching Qt; texts are
// Windows-1252. A control that the dialog does not have reads as empty (text "", unchecked,
// no items, selection -1) and ignores what it is told. The builder hands its handlers one
// over the dialog's widgets; tests hand them scripted ones.
class DialogControls {
public:
    virtual ~DialogControls() = default;

    virtual std::string Text(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;

    virtual bool Checked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;

    virtual bool Enabled(int id) const = 0;
    virtual void Enable(int id, bool enabled) = 0;
    virtual void Focus(int id) = 0;

    // Edits: at most `bytes` bytes of the stored text can be typed (a character Windows-1252
    // lacks makes it UTF-8, see platform/utf8_text.h); typed characters pass `filter` first.
    virtual void SetTextLimit(int id, int bytes) = 0;
    virtual void SetCharacterFilter(int id, CharacterFilter filter) = 0;

    // The width in pixels of `text` in the dialog's font, and the dialog's horizontal base unit
    // (its font's average character width), as a device context of the dialog measures them.
    virtual int TextWidth(const std::string& text) const = 0;
    virtual int HorizontalBaseUnit() const = 0;

    // List and combo boxes.
    virtual void ClearItems(int id) = 0;
    virtual void AddItem(int id, const std::string& text) = 0;
    virtual int ItemCount(int id) const = 0;
    virtual std::string ItemText(int id, int index) const = 0;
    virtual int Selection(int id) const = 0;  // the current item, -1 for none
    virtual void SetSelection(int id, int index) = 0;

    // List boxes only. An index outside the items appends (insert) or does nothing (delete).
    virtual void InsertItem(int id, int index, const std::string& text) = 0;
    virtual void DeleteItem(int id, int index) = 0;
    // Appends the texts; replaces one item's text, its selection staying as it is.
    virtual void AddItems(int id, const std::vector<std::string>& texts) = 0;
    // Every item's text, in order, read at once.
    virtual std::vector<std::string> Items(int id) const = 0;
    virtual void SetItemText(int id, int index, const std::string& text) = 0;
    virtual std::vector<int> SelectedItems(int id) const = 0;  // in list order
    // Selects or deselects one item of an extended list, or every item for index -1; the
    // other items keep their state.
    virtual void SetItemSelected(int id, int index, bool selected) = 0;
    virtual int TopItem(int id) const = 0;  // the first item in view
    virtual void SetTopItem(int id, int index) = 0;
    // Tabs in item texts jump to this column, in dialog units from the item's left edge.
    virtual void SetTabStop(int id, int dialogUnits) = 0;
    // The widths of a column heading's columns, in pixels from the left.
    virtual void SetColumnWidths(int id, const std::vector<int>& pixels) = 0;
    // Owner-drawn list boxes hold a RowItem per row and no text: every row is `rowHeight`
    // pixels high, its text (ItemText, what typed letters are matched with) comes from
    // `source` and its drawing from `painter` over that text. The text calls above leave them
    // alone; Selection, DeleteItem, ClearItems, ItemCount, TopItem work on them as on others.
    virtual void SetRowPainter(int id, int rowHeight, RowPainter painter, RowSource source) = 0;
    // An index outside the items appends (insert) or does nothing (replace); 0 outside.
    virtual void AddRowItems(int id, const std::vector<RowItem>& items) = 0;
    virtual void InsertRowItem(int id, int index, RowItem item) = 0;
    virtual void SetRowItem(int id, int index, RowItem item) = 0;
    virtual RowItem RowItemAt(int id, int index) const = 0;
    virtual std::vector<RowItem> RowItems(int id) const = 0;
    // The source gives other texts for the items now: the rows in view are drawn again.
    virtual void RedrawRows(int id) = 0;

    // Scroll bars; a column heading's Value is the column clicked last, and SetValue marks the
    // column a list is sorted by.
    virtual void SetRange(int id, int minimum, int maximum) = 0;
    virtual int Value(int id) const = 0;
    virtual void SetValue(int id, int value) = 0;

    // Timers of the dialog: the handler's `timer` runs every `milliseconds` until killed or
    // the dialog closes. Setting a running timer again restarts it.
    virtual void SetTimer(int timerId, int milliseconds) = 0;
    virtual void KillTimer(int timerId) = 0;

    // Pictures: the bytes of a JPEG or PNG file, empty for none. Other controls ignore it.
    virtual void SetImage(int id, const std::string& imageBytes) {
        (void)id;
        (void)imageBytes;
    }

    // Closes the dialog; the run that opened it returns `result`.
    virtual void End(int result) = 0;
};

}  // namespace tunedex
