#pragma once

// The catalog view's record rows as the user asks to see them: sorted by a column the
// catalog has no index of (by a small key per record, read in a walk over the records), and
// filtered by a text that artist or title contain (found in the indexes' keys) or that a
// track name contains (found by reading the records).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/dialogs/row_drawing.h"

namespace tunedex {

// The view's columns, in the order of the record rows' fields.
enum class CatalogColumn {
    Artist,
    Title,
    Category,
    Codes,
    PurchaseDate,
    Tracks,
    PlayingTime,
};
constexpr int kCatalogColumnCount = 7;

// Whether texts order by A-Z without regard to case.
bool LessIgnoringCase(std::string_view a, std::string_view b);

// A column's sort key of each record: numbers as they are, texts as their place among the
// distinct texts met, in order without regard to the case of A-Z.
class ColumnKeys {
public:
    void AddNumber(std::int32_t address, std::uint32_t number);
    void AddText(std::int32_t address, const std::string& text);
    // Sorts record rows (items of record rows) by their records' keys, keeping the order of
    // rows that are equal in them; rows of records without a key go last.
    void Sort(std::vector<RowItem>& rows);

private:
    struct CaseLess {
        bool operator()(const std::string& a, const std::string& b) const {
            return LessIgnoringCase(a, b);
        }
    };
    std::vector<std::pair<std::int32_t, std::uint32_t>> keys_;  // address, number or text id
    std::map<std::string, std::uint32_t, CaseLess> textIds_;    // in the order they were met
};

// The search text as the rows are compared with it: A-Z in lower case.
std::string SearchKey(const std::string& text);

// Whether `text` contains `key` (a SearchKey), without regard to case.
bool TextContains(std::string_view text, const std::string& key);
// Whether any of the names contains `key`, without regard to case.
bool AnyNameContains(const std::vector<std::string>& names, const std::string& key);

// The record rows a search lets through, in their order: those of `found` (addresses in
// ascending order, from artist and title) and of `trackMatches`.
std::vector<RowItem> FilteredRows(const std::vector<RowItem>& rows,
                                  const std::vector<std::int32_t>& found,
                                  const std::unordered_set<std::int32_t>& trackMatches);

}  // namespace tunedex
