#pragma once

// How much memory an open may keep in its caches. Together they stay far below 64 MB, so
// that no operation, however many records it touches, grows the process beyond that. Tests
// shrink them to make eviction happen all the time.

#include <cstddef>

namespace tunedex::bt3 {

struct CacheBudget {
    size_t mapperBlocks = 2048;                // of 4 KB: the entries of 1.4 million records
    size_t indexPageBytes = size_t{40} << 20;  // decoded index pages
};

// The budget the next opens take.
inline CacheBudget& CacheBudgetOfNewOpens() {
    static CacheBudget budget;
    return budget;
}

}  // namespace tunedex::bt3
