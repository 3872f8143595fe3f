#pragma once

// The catalog in use (CatalogFixture) filled with records of the previous format, and a
// progress meter that keeps what it was told.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/conversion/catalog_conversion.h"
#include "resources/show_result.h"
#include "tests/catalog_conversion/old_records.h"
#include "tests/catalog_record/catalog_fixture.h"

namespace tunedex::testing {

// What the conversion told one progress window, and whether it is still open.
struct ProgressLog {
    int opened = 0;
    bool open = false;
    std::vector<std::pair<int64_t, int64_t>> advances;
};

class ConversionFixture : public CatalogFixture {
protected:
    static constexpr const char* kToday = "20261224";

    // Adds records to the catalog in use as they stand.
    void Plant(const std::vector<std::string>& records);

    ConversionContext Conversion();

    // The bytes of the catalog's three files.
    std::vector<std::string> FileBytes() const;
    // The names of the files in the catalog's folder, but the library's process-number file.
    std::vector<std::string> FolderFiles() const;

    ProgressLog progress;
};

}  // namespace tunedex::testing
