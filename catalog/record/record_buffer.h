#pragma once

// A record buffer of the catalog library that frees itself.

#include <memory>

#include "catalog/isam/bt3.h"

namespace tunedex {

struct RecordBufferRelease {
    void operator()(char* buffer) const { bt3FreeBuff(buffer); }
};
using RecordBuffer = std::unique_ptr<char[], RecordBufferRelease>;

// A buffer for the longest record the catalog's store admits, from the open catalog `handle`;
// empty when out of memory.
RecordBuffer TakeRecordBuffer(Bt3Handle handle);

}  // namespace tunedex
