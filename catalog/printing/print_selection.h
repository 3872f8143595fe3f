#pragma once

// Which catalog records the list print takes, in which order and form. Kept in memory for the
// whole run (not in the settings file); it starts all zero and empty.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tunedex {

enum PrintSortOrder : int16_t {
    kPrintByArtist = 0,
    kPrintByTitle = 1,
    kPrintByPurchaseDate = 2,
};

struct PrintSelection {
    int16_t sortOrder = kPrintByArtist;  // the catalog index walked is sortOrder + 1
    int16_t artistFilterOn = 0;
    std::string artistFilter;
    int16_t titleFilterOn = 0;
    std::string titleFilter;
    std::string codeExpression;  // e.g. "A or B and C"
    int16_t longList = 0;        // one block per record instead of one line
};

constexpr size_t kPrintFilterLimit = 99;  // characters of a filter text or an expression

}  // namespace tunedex
