#pragma once

// How a long walk over the catalog reports how far it has come, without knowing what shows
// it: the progress window of the dialogs, or nothing in tests and tools.

#include <cstdint>

namespace tunedex {

class ProgressMeter {
public:
    virtual ~ProgressMeter() = default;
    // `count` records of `total` are done; called once for every record.
    virtual void Advance(int64_t count, int64_t total) = 0;
};

}  // namespace tunedex
