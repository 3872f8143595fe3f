#include "catalog/record/record_buffer.h"

#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex {

// The store's largest slot holds the maximum length given at creation plus the slot's length
// word and the serial number, rounded up to the granule.
constexpr int kSlotOverhead = 6;
static_assert(kLargestStoredRecordLength ==
                  (kCatalogMaxRecordLength + kSlotOverhead + kCatalogGranule - 1) /
                          kCatalogGranule * kCatalogGranule -
                      kSlotOverhead,
              "a record buffer holds the longest record the store admits");

RecordBuffer TakeRecordBuffer(Bt3Handle handle) {
    return RecordBuffer(bt3GetBuff(handle, static_cast<int>(kRecordBufferSize)));
}

}  // namespace tunedex
