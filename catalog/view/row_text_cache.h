#pragma once

// The texts of the records whose rows the catalog view drew last, so that its list holds
// no text of its own: a bounded number of records, those used longest ago giving way first.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalog/view/catalog_view_rows.h"

namespace tunedex {

// What the rows of one record show.
struct RecordTexts {
    RecordRowFields shown;  // its row's columns, cut to them
    bool recordings = false;
    std::vector<std::string> trackNames;
};

class RowTextCache {
public:
    explicit RowTextCache(std::size_t capacity) : capacity_(capacity) {}

    // The record's texts, now the last used; null when they are not kept.
    const RecordTexts* Find(std::int32_t address);
    // Whether the record's texts are kept; they stay where they are among the used.
    bool Holds(std::int32_t address) const { return byAddress_.count(address) != 0; }
    void Put(std::int32_t address, RecordTexts texts);
    void Forget(std::int32_t address);
    void Clear();
    std::size_t Size() const { return byAddress_.size(); }

private:
    using Used = std::list<std::pair<std::int32_t, RecordTexts>>;  // the last used first

    std::size_t capacity_;
    Used used_;
    std::unordered_map<std::int32_t, Used::iterator> byAddress_;
};

}  // namespace tunedex
