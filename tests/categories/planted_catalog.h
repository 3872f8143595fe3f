#pragma once

// A scratch catalog planted with records of chosen categories and codes, read back record by
// record with what shows whether a record was written again (serial number, slot, bytes).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs/progress_meter.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {

struct PlantedDisc {
    std::string category;
    std::string codes;
};

struct StoredRecord {
    std::string artist;
    std::string category;
    std::string codes;
    int32_t serial = 0;
    int32_t slot = 0;  // the store offset the mapper gives its address
    std::string bytes;
};

class PlantedCatalog {
public:
    // Creates the catalog with one record per disc, artist "Artist NNN" in disc order.
    explicit PlantedCatalog(const std::vector<PlantedDisc>& discs);
    const std::string& Base() const { return base_; }
    // Every record, in the order the discs were planted.
    std::vector<StoredRecord> Records() const;
    // The artist of the disc planted `number`-th (from 0).
    static std::string FormatArtist(int number);

private:
    ScratchFolder folder_;
    std::string base_;
};

// Remembers every Advance and whether it is still alive.
class RecordingMeter : public ProgressMeter {
public:
    explicit RecordingMeter(std::vector<std::pair<int64_t, int64_t>>& advances, bool& alive)
        : advances_(advances), alive_(alive) {
        alive_ = true;
    }
    ~RecordingMeter() override { alive_ = false; }
    void Advance(int64_t count, int64_t total) override { advances_.emplace_back(count, total); }

private:
    std::vector<std::pair<int64_t, int64_t>>& advances_;
    bool& alive_;
};

}  // namespace tunedex::testing
