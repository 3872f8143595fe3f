#include "catalog/view/record_order.h"

#include <algorithm>
#include <limits>

#include "catalog/view/catalog_view_rows.h"

namespace tunedex {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ByAddress(const std::pair<std::int32_t, std::uint32_t>& a,
               const std::pair<std::int32_t, std::uint32_t>& b) {
    return a.first < b.first;
}

}  // namespace

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

void ColumnKeys::AddNumber(std::int32_t address, std::uint32_t number) {
    keys_.emplace_back(address, number);
}

void ColumnKeys::AddText(std::int32_t address, const std::string& text) {
    const auto id = static_cast<std::uint32_t>(textIds_.size());
    keys_.emplace_back(address, textIds_.emplace(text, id).first->second);
}

void ColumnKeys::Sort(std::vector<RowItem>& rows) {
    // Text ids become their places in order.
    if (!textIds_.empty()) {
        std::vector<std::uint32_t> place(textIds_.size());
        std::uint32_t next = 0;
        for (const auto& [text, id] : textIds_) place[id] = next++;
        for (auto& key : keys_) key.second = place[key.second];
        textIds_.clear();
    }
    std::sort(keys_.begin(), keys_.end(), ByAddress);
    // Each row's key looked up once, not once per comparison.
    struct Keyed {
        std::uint32_t key;
        RowItem row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const RowItem row : rows) {
        const std::int32_t address = RowOf(row).address;
        const auto found = std::lower_bound(keys_.begin(), keys_.end(),
                                            std::pair<std::int32_t, std::uint32_t>(address, 0),
                                            ByAddress);
        const bool known = found != keys_.end() && found->first == address;
        keyed.push_back({known ? found->second : std::numeric_limits<std::uint32_t>::max(), row});
    }
    keys_ = {};
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
}

std::string SearchKey(const std::string& text) {
    std::string key = text;
    for (char& c : key) c = Lower(c);
    return key;
}

bool TextContains(std::string_view text, const std::string& key) {
    if (key.empty()) return true;
    if (key.size() > text.size()) return false;
    for (std::size_t start = 0; start + key.size() <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < key.size() && Lower(text[start + i]) == key[i]) ++i;
        if (i == key.size()) return true;
    }
    return false;
}

bool AnyNameContains(const std::vector<std::string>& names, const std::string& key) {
    return std::any_of(names.begin(), names.end(),
                       [&key](const std::string& name) { return TextContains(name, key); });
}

std::vector<RowItem> FilteredRows(const std::vector<RowItem>& rows,
                                  const std::vector<std::int32_t>& found,
                                  const std::unordered_set<std::int32_t>& trackMatches) {
    std::vector<RowItem> shown;
    for (const RowItem row : rows) {
        const std::int32_t address = RowOf(row).address;
        if (std::binary_search(found.begin(), found.end(), address) ||
            trackMatches.count(address) != 0) {
            shown.push_back(row);
        }
    }
    return shown;
}

}  // namespace tunedex
