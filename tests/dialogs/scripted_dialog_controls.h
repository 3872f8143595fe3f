#pragma once

// DialogControls for handler tests: lists, selections and button states held as plain data,
// so a test can set up a selection, send notices and read back what the handler did.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_controls.h"

namespace tunedex::testing {

class ScriptedDialogControls : public DialogControls {
public:
    static constexpr int kCharWidth = 6;

    struct List {
        std::vector<std::string> items;
        std::set<int> selected;
        int top = 0;
        int tabStop = 0;
        int rowHeight = 0;
        RowPainter painter;
        // An owner-drawn list holds rowItems instead of items, their texts from the source.
        RowSource source;
        std::vector<RowItem> rowItems;
        int redraws = 0;
        bool OwnerDrawn() const { return static_cast<bool>(source.text); }
    };
    struct Bar {
        int minimum = 0;
        int maximum = 0;
        int value = 0;
    };

    std::string Text(int id) const override { return Find(texts, id, std::string()); }
    void SetText(int id, const std::string& text) override { texts[id] = text; }
    bool Checked(int id) const override { return Find(checked, id, false); }
    void SetChecked(int id, bool value) override { checked[id] = value; }
    bool Enabled(int id) const override { return Find(enabled, id, true); }
    void Enable(int id, bool value) override { enabled[id] = value; }
    void Focus(int id) override { focus = id; }

    void SetTextLimit(int id, int bytes) override { textLimits[id] = bytes; }
    void SetCharacterFilter(int id, CharacterFilter filter) override {
        filters[id] = std::move(filter);
    }
    // Every character is kCharWidth pixels wide, the base unit too.
    int TextWidth(const std::string& text) const override {
        return static_cast<int>(text.size()) * kCharWidth;
    }
    int HorizontalBaseUnit() const override { return kCharWidth; }

    void ClearItems(int id) override {
        lists[id].items.clear();
        lists[id].rowItems.clear();
        lists[id].selected.clear();
        lists[id].top = 0;
    }
    void AddItem(int id, const std::string& text) override {
        if (!lists[id].OwnerDrawn()) lists[id].items.push_back(text);
    }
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
    int TopItem(int id) const override { return lists.count(id) ? lists.at(id).top : -1; }
    void SetTopItem(int id, int index) override { lists[id].top = index; }
    void SetTabStop(int id, int dialogUnits) override { lists[id].tabStop = dialogUnits; }
    void SetImage(int id, const std::string& imageBytes) override { images[id] = imageBytes; }
    void SetColumnWidths(int id, const std::vector<int>& pixels) override {
        columnWidths[id] = pixels;
    }
    void SetRowPainter(int id, int rowHeight, RowPainter painter, RowSource source) override {
        lists[id].rowHeight = rowHeight;
        lists[id].painter = std::move(painter);
        lists[id].source = std::move(source);
    }
    void AddRowItems(int id, const std::vector<RowItem>& items) override {
        lists[id].rowItems.insert(lists[id].rowItems.end(), items.begin(), items.end());
    }
    void InsertRowItem(int id, int index, RowItem item) override;
    void SetRowItem(int id, int index, RowItem item) override;
    RowItem RowItemAt(int id, int index) const override;
    std::vector<RowItem> RowItems(int id) const override {
        return lists.count(id) ? lists.at(id).rowItems : std::vector<RowItem>{};
    }
    void RedrawRows(int id) override { ++lists[id].redraws; }

    // A scroll bar keeps its value inside its range, as a real one does.
    void SetRange(int id, int minimum, int maximum) override;
    int Value(int id) const override { return bars.count(id) ? bars.at(id).value : 0; }
    void SetValue(int id, int value) override;

    void SetTimer(int timerId, int milliseconds) override { timers[timerId] = milliseconds; }
    void KillTimer(int timerId) override { timers.erase(timerId); }

    void End(int result) override { ended.push_back(result); }

    // The user's selection in a list, as clicks with Ctrl would make it.
    void Select(int id, std::set<int> rows) { lists[id].selected = std::move(rows); }
    // A character typed into edit `id` as the user would: through its filter and limit, at
    // the end of the text. False (and a beep) when the filter refuses it.
    bool Type(int id, char typed);

    std::map<int, std::string> texts;
    std::map<int, std::string> images;  // what each picture was last given
    std::map<int, bool> checked;
    std::map<int, bool> enabled;
    std::map<int, List> lists;
    std::map<int, Bar> bars;
    std::map<int, std::vector<int>> columnWidths;
    std::vector<int> ended;  // every End, in order
    std::map<int, int> timers;  // running timers and their periods
    int focus = -1;
    std::map<int, int> textLimits;
    std::map<int, CharacterFilter> filters;
    int beeps = 0;

private:
    template <typename T>
    static T Find(const std::map<int, T>& map, int id, T fallback) {
        const auto found = map.find(id);
        return found != map.end() ? found->second : fallback;
    }
};

}  // namespace tunedex::testing
