#include "tests/dialogs/scripted_dialog_controls.h"

#include <algorithm>

namespace tunedex::testing {

namespace {

// Selected rows at or below `index` move down with their items.
void MoveSelectionDown(std::set<int>& selected, int index) {
    std::set<int> moved;
    for (int row : selected) moved.insert(row >= index ? row + 1 : row);
    selected = std::move(moved);
}

}  // namespace

int ScriptedDialogControls::ItemCount(int id) const {
    const auto found = lists.find(id);
    if (found == lists.end()) return 0;
    const List& list = found->second;
    return static_cast<int>(list.OwnerDrawn() ? list.rowItems.size() : list.items.size());
}

std::string ScriptedDialogControls::ItemText(int id, int index) const {
    if (index < 0 || index >= ItemCount(id)) return {};
    const List& list = lists.at(id);
    const auto at = static_cast<std::size_t>(index);
    return list.OwnerDrawn() ? list.source.text(list.rowItems[at]) : list.items[at];
}

std::vector<std::string> ScriptedDialogControls::Items(int id) const {
    const auto found = lists.find(id);
    if (found == lists.end()) return {};
    const List& list = found->second;
    if (!list.OwnerDrawn()) return list.items;
    if (list.source.prepare) list.source.prepare(list.rowItems);
    std::vector<std::string> rowTexts;
    for (const RowItem item : list.rowItems) rowTexts.push_back(list.source.text(item));
    return rowTexts;
}

void ScriptedDialogControls::InsertRowItem(int id, int index, RowItem item) {
    List& list = lists[id];
    const int count = ItemCount(id);
    if (index < 0 || index > count) index = count;
    list.rowItems.insert(list.rowItems.begin() + index, item);
    MoveSelectionDown(list.selected, index);
}

void ScriptedDialogControls::SetRowItem(int id, int index, RowItem item) {
    if (index < 0 || index >= ItemCount(id)) return;
    lists[id].rowItems[static_cast<std::size_t>(index)] = item;
}

RowItem ScriptedDialogControls::RowItemAt(int id, int index) const {
    if (index < 0 || index >= ItemCount(id)) return 0;
    return lists.at(id).rowItems[static_cast<std::size_t>(index)];
}

int ScriptedDialogControls::Selection(int id) const {
    const std::vector<int> rows = SelectedItems(id);
    return rows.empty() ? -1 : rows.front();
}

void ScriptedDialogControls::SetSelection(int id, int index) {
    lists[id].selected.clear();
    if (index >= 0 && index < ItemCount(id)) lists[id].selected.insert(index);
}

void ScriptedDialogControls::InsertItem(int id, int index, const std::string& text) {
    List& list = lists[id];
    if (list.OwnerDrawn()) return;
    const int count = ItemCount(id);
    if (index < 0 || index > count) index = count;
    list.items.insert(list.items.begin() + index, text);
    MoveSelectionDown(list.selected, index);
}

void ScriptedDialogControls::DeleteItem(int id, int index) {
    if (index < 0 || index >= ItemCount(id)) return;
    List& list = lists[id];
    if (list.OwnerDrawn()) {
        list.rowItems.erase(list.rowItems.begin() + index);
    } else {
        list.items.erase(list.items.begin() + index);
    }
    std::set<int> moved;
    for (int row : list.selected) {
        if (row != index) moved.insert(row > index ? row - 1 : row);
    }
    list.selected = std::move(moved);
}

void ScriptedDialogControls::AddItems(int id, const std::vector<std::string>& added) {
    List& list = lists[id];
    if (list.OwnerDrawn()) return;
    list.items.insert(list.items.end(), added.begin(), added.end());
}

void ScriptedDialogControls::SetItemText(int id, int index, const std::string& text) {
    if (index < 0 || index >= ItemCount(id) || lists[id].OwnerDrawn()) return;
    lists[id].items[static_cast<std::size_t>(index)] = text;
}

bool ScriptedDialogControls::Type(int id, char typed) {
    std::string& text = texts[id];
    const auto filter = filters.find(id);
    if (filter != filters.end() && filter->second && !filter->second(text, typed)) {
        ++beeps;
        return false;
    }
    const auto limit = textLimits.find(id);
    if (limit != textLimits.end() && static_cast<int>(text.size()) >= limit->second) return false;
    text.push_back(typed);
    return true;
}

std::vector<int> ScriptedDialogControls::SelectedItems(int id) const {
    const auto found = lists.find(id);
    if (found == lists.end()) return {};
    return {found->second.selected.begin(), found->second.selected.end()};
}

void ScriptedDialogControls::SetItemSelected(int id, int index, bool selected) {
    const int count = ItemCount(id);
    for (int row = 0; row < count; ++row) {
        if (index != -1 && row != index) continue;
        if (selected) {
            lists[id].selected.insert(row);
        } else {
            lists[id].selected.erase(row);
        }
    }
}

void ScriptedDialogControls::SetRange(int id, int minimum, int maximum) {
    Bar& bar = bars[id];
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.value = std::clamp(bar.value, minimum, maximum);
}

void ScriptedDialogControls::SetValue(int id, int value) {
    Bar& bar = bars[id];
    bar.value = std::clamp(value, bar.minimum, bar.maximum);
}

}  // namespace tunedex::testing
