#pragma once

// One record of a catalog as a line of JSON: where it lies in the file set, the fields of the
// catalog record (texts converted from Windows-1252 to UTF-8) and all its bytes in hexadecimal.

#include <cstdint>
#include <string>

namespace tunedex::tunfix {

struct DumpedRecord {
    int32_t address = 0;
    int32_t serial = 0;
    std::string bytes;  // the user bytes, as long as the record
};

// Without the line end.
std::string RecordJsonLine(const DumpedRecord& record);

}  // namespace tunedex::tunfix
