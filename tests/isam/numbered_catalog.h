#pragma once

// A catalog of many records written through the library, for the benchmarks.

#include <functional>
#include <string>

namespace tunedex::testing {

// Creates the catalog `baseName` and adds record(0) .. record(count - 1) in that order; aborts
// when the library refuses, since a benchmark without its catalog measures nothing.
void WriteCatalogOfRecords(const std::string& baseName, int count,
                           const std::function<std::string(int)>& record);

}  // namespace tunedex::testing
