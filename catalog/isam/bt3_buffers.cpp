// Record buffers as callers see them.

#include <algorithm>

#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/bt3_file.h"
#include "catalog/isam/record_buffers.h"

namespace tunedex {

char* bt3GetBuff(Bt3Handle handle, int size) {
    if (!bt3::IsOpenHandle(handle)) {
        bt3::Raise(bt3::kBadHandle);
        return nullptr;
    }
    // Never smaller than the smallest record the file holds.
    const int minimum = handle->store.Geometry().smallest - 6;
    char* buffer = bt3::Guarded([&] { return bt3::NewRecordBuffer(std::max(size, minimum)); },
                                static_cast<char*>(nullptr));
    if (buffer == nullptr) bt3::Raise(bt3::kOutOfMemory);
    return buffer;
}

int16_t bt3FreeBuff(char* buffer) {
    if (!bt3::DeleteRecordBuffer(buffer)) return static_cast<int16_t>(bt3::Raise(bt3::kBadBuffer));
    return 0;
}

}  // namespace tunedex
