// Choosing an index, finding records and walking them in an index's order.

#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/bt3_file.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/record_buffers.h"

namespace tunedex {
namespace {

using namespace bt3;

int16_t Fail(int error) {
    return static_cast<int16_t>(Raise(error));
}

// A length from ReadCurrent, or -1 with its error raised.
int16_t LengthOrFail(int result) {
    return result < 0 ? Fail(-result) : static_cast<int16_t>(result);
}

int CheckHandleAndBuffer(const Bt3File* file, const char* buffer) {
    if (!IsOpenHandle(file)) return kBadHandle;
    return CheckBuffer(buffer);
}

BTree& CurrentTree(Bt3File& file) {
    return file.trees[static_cast<size_t>(file.currentIndex)];
}

const KeyDefinition& CurrentKey(const Bt3File& file) {
    return file.store.Keys()[static_cast<size_t>(file.currentIndex)];
}

int16_t ReadEntry(Bt3File& file, const IndexEntry& entry, char* buffer) {
    return LengthOrFail(ReadCurrent(file, entry.address, &entry.key, buffer));
}

int16_t Find(Bt3File& file, char* buffer) {
    const KeyDefinition& key = CurrentKey(file);
    const std::string probe =
        key.Probe(reinterpret_cast<const uint8_t*>(buffer), RecordBufferSize(buffer));
    file.status = kBt3SameKey;
    IndexEntry entry;
    bool found = false;
    if (const int error = CurrentTree(file).Seek(probe, false, entry, found)) return Fail(error);
    if (!found || !key.SameFields(entry.key, probe)) return 0;
    return ReadEntry(file, entry, buffer);
}

int16_t Start(Bt3File& file, char* buffer) {
    file.status = kBt3AtStart;
    IndexEntry entry;
    bool found = false;
    if (const int error = CurrentTree(file).First(entry, found)) return Fail(error);
    if (!found) return 0;
    return ReadEntry(file, entry, buffer);
}

int16_t Next(Bt3File& file, char* buffer) {
    if (file.currentAddress == 0) {
        file.status = kBt3AtEnd;
        return 0;
    }
    const std::string current = file.currentKeys[static_cast<size_t>(file.currentIndex)];
    if (!file.currentRead) {
        // The record that followed a deleted one: it has not been read yet.
        file.status = kBt3DifferentKey;
        return LengthOrFail(ReadCurrent(file, file.currentAddress, &current, buffer));
    }
    IndexEntry entry;
    bool found = false;
    if (const int error = CurrentTree(file).Seek(current, true, entry, found)) return Fail(error);
    if (!found) {
        file.status = kBt3AtEnd;
        return LengthOrFail(ReadCurrent(file, file.currentAddress, &current, buffer));
    }
    const int16_t length = ReadEntry(file, entry, buffer);
    if (length > 0) {
        file.status =
            CurrentKey(file).SameFields(current, entry.key) ? kBt3SameKey : kBt3DifferentKey;
    }
    return length;
}

int16_t SetCur(Bt3File& file, int32_t address, char* buffer) {
    if (address == 0) return 0;
    std::vector<uint8_t> record;
    if (const int error = file.store.Read(address, record)) return Fail(error);
    // The record must be where the current index says it is.
    const int32_t serial = GetInt32(record.data());
    const std::string key =
        CurrentKey(file).Build(record.data() + 4, static_cast<int>(record.size()) - 4, serial);
    IndexEntry entry;
    bool found = false;
    if (const int error = CurrentTree(file).Seek(key, false, entry, found)) return Fail(error);
    if (!found || entry.address != address || CurrentKey(file).Compare(entry.key, key) != 0) {
        return Fail(kCorruption);
    }
    file.status = kBt3SameKey;
    return ReadEntry(file, entry, buffer);
}

}  // namespace

int16_t bt3Select(Bt3Handle handle, int index) {
    if (!IsOpenHandle(handle)) return Fail(kBadHandle);
    if (index < 0 || index >= static_cast<int>(handle->trees.size())) return Fail(kBadIndexNumber);
    handle->currentIndex = index;
    handle->status = kBt3SameKey;
    return 0;
}

int16_t bt3Find(Bt3Handle handle, char* buffer) {
    if (const int error = CheckHandleAndBuffer(handle, buffer)) return Fail(error);
    return Guarded([&] { return Find(*handle, buffer); }, int16_t{-1});
}

int16_t bt3Start(Bt3Handle handle, char* buffer) {
    if (const int error = CheckHandleAndBuffer(handle, buffer)) return Fail(error);
    return Guarded([&] { return Start(*handle, buffer); }, int16_t{-1});
}

int16_t bt3Next(Bt3Handle handle, char* buffer) {
    if (const int error = CheckHandleAndBuffer(handle, buffer)) return Fail(error);
    return Guarded([&] { return Next(*handle, buffer); }, int16_t{-1});
}

int16_t bt3Status(Bt3Handle handle) {
    if (!IsOpenHandle(handle)) return Fail(kBadHandle);
    return handle->status;
}

int32_t bt3GetCur(Bt3Handle handle) {
    if (!IsOpenHandle(handle)) return Fail(kBadHandle);
    return handle->currentAddress;
}

int16_t bt3SetCur(Bt3Handle handle, int32_t address, char* buffer) {
    if (const int error = CheckHandleAndBuffer(handle, buffer)) return Fail(error);
    return Guarded([&] { return SetCur(*handle, address, buffer); }, int16_t{-1});
}

int32_t bt3Count(Bt3Handle handle) {
    if (!IsOpenHandle(handle)) return Fail(kBadHandle);
    return handle->store.RecordCount();
}

}  // namespace tunedex
