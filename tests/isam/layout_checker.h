#pragma once

// Reads the three files of a closed catalog straight from disk, without the library, and
// lists every way in which they break the layout's rules.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tunedex::testing {

struct CheckedRecord {
    int32_t serial = 0;
    std::string userBytes;
};

struct LayoutReport {
    std::vector<std::string> problems;
    std::map<int32_t, CheckedRecord> records;      // by address
    std::vector<std::vector<int32_t>> indexOrder;  // addresses in each index's order
    int32_t lastSerial = 0;
};

LayoutReport CheckLayout(const std::string& baseName);

}  // namespace tunedex::testing
