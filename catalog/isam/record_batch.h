#pragma once

// Records read ahead together: the places a walk will read next, sorted by their offset in the
// store and read as a few spans, neighbours in one read, those not yet in the kernel's cache
// asked for all at once before any is waited for. Held until the store changes under them.

#include <cstdint>
#include <vector>

#include "catalog/isam/disk_file.h"

namespace tunedex::bt3 {

class RecordBatch {
public:
    // Where a record lies: its slot's size word and the record behind it.
    struct Place {
        int32_t address = 0;
        int64_t offset = 0;
        int length = 0;
    };

    // Forgets what is held and reads `places` (reordered); a place whose read fails is left
    // out, for the record's own read to report.
    void Fill(const DiskFile& store, std::vector<Place>& places);
    // The bytes held for the record at `address` (`length` of them), or null.
    const uint8_t* Find(int32_t address, int& length);
    bool Holds(int32_t address) const;
    // Forgets the records that [offset, offset + size) of the store overlaps.
    void DropOverlapping(int64_t offset, int64_t size);
    void DropAddress(int32_t address);
    void Clear();

private:
    void Take(const DiskFile& store, std::vector<Place>& places);

    struct Held {
        int32_t address = 0;
        int64_t offset = 0;
        int length = 0;
        size_t at = 0;    // in bytes_
        size_t span = 0;  // in spans_
    };
    struct Span {
        int64_t offset = 0;
        int64_t length = 0;
        size_t at = 0;  // in bytes_
        bool read = false;
    };

    std::vector<Held> held_;  // in offset order
    std::vector<Span> spans_;
    std::vector<uint8_t> bytes_;
    size_t lastFound_ = 0;  // a walk mostly asks for the one after it
};

}  // namespace tunedex::bt3
