#include "tests/isam/numbered_catalog.h"

#include <cstdlib>
#include <cstring>

#include "catalog/isam/bt3.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex::testing {

void WriteCatalogOfRecords(const std::string& baseName, int count,
                           const std::function<std::string(int)>& record) {
    if (CreateCatalog(baseName) != 0) std::abort();
    Bt3Handle handle = bt3Open(baseName.c_str(), kCatalogOpenMode);
    RecordBuffer buffer = TakeRecordBuffer(handle);
    for (int i = 0; i < count; ++i) {
        const std::string bytes = record(i);
        std::memcpy(buffer.get(), bytes.data(), bytes.size());
        if (bt3VlAdd(handle, buffer.get(), static_cast<int>(bytes.size())) <= 0) std::abort();
    }
    buffer.reset();
    if (bt3Close(handle) != 0) std::abort();
}

}  // namespace tunedex::testing
