#include "catalog/record/record_buffer.h"

#include "catalog/record/catalog_record.h"

namespace tunedex {

RecordBuffer TakeRecordBuffer(Bt3Handle handle) {
    return RecordBuffer(bt3GetBuff(handle, static_cast<int>(kRecordBufferSize)));
}

}  // namespace tunedex
