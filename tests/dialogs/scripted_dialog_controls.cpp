#include "tests/dialogs/scripted_dialog_controls.h"

#include <algorithm>

namespace tunedex::testing {

int ScriptedDialogControls::ItemCount(int id) const {
    const auto found = lists.find(id);
    return found != lists.end() ? static_cast<int>(found->second.items.size()) : 0;
}

std::string ScriptedDialogControls::ItemText(int id, int index) const {
    if (index < 0 || index >= ItemCount(id)) return {};
    return lists.at(id).items[static_cast<std::size_t>(index)];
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
    const int count = ItemCount(id);
    if (index < 0 || index > count) index = count;
    list.items.insert(list.items.begin() + index, text);
    // Selected rows at or below the new item move down with their items.
    std::set<int> moved;
    for (int row : list.selected) moved.insert(row >= index ? row + 1 : row);
    list.selected = std::move(moved);
}

void ScriptedDialogControls::DeleteItem(int id, int index) {
    if (index < 0 || index >= ItemCount(id)) return;
    List& list = lists[id];
    list.items.erase(list.items.begin() + index);
    std::set<int> moved;
    for (int row : list.selected) {
        if (row != index) moved.insert(row > index ? row - 1 : row);
    }
    list.selected = std::move(moved);
}

void ScriptedDialogControls::AddItems(int id, const std::vector<std::string>& added) {
    List& list = lists[id];
    list.items.insert(list.items.end(), added.begin(), added.end());
}

void ScriptedDialogControls::SetItemText(int id, int index, const std::string& text) {
    if (index < 0 || index >= ItemCount(id)) return;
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
