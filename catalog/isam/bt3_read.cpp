// Choosing an index, finding records and walking them in an index's order.

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/bt3_file.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/record_buffers.h"

namespace tunedex {
namespace {

using namespace bt3;

// A length from ReadCurrent, or -1 with its error raised at the caller's place.
int16_t LengthOrFail(int result, unsigned line = __builtin_LINE(),
                     const char* sourceFile = __builtin_FILE()) {
    return result < 0 ? Fail(-result, line, sourceFile) : static_cast<int16_t>(result);
}

BTree& CurrentTree(Bt3File& file) {
    return file.trees[static_cast<size_t>(file.currentIndex)];
}

const KeyDefinition& CurrentKey(const Bt3File& file) {
    return file.store.Keys()[static_cast<size_t>(file.currentIndex)];
}

int16_t ReadEntry(Bt3File& file, const IndexEntry& entry, char* buffer) {
    // Keep the path for bt3Next only once the record has been read.
    const int index = file.pathIndex;
    file.pathIndex = -1;
    const int16_t length = LengthOrFail(ReadCurrent(file, entry.address, &entry.key, buffer));
    if (length > 0) file.pathIndex = index;
    return length;
}

// A walk that comes to a leaf's entry will read the records of the entries after it in the
// leaf: they are read together, in the store's order.
void PrefetchRestOfLeaf(Bt3File& file, int32_t address) {
    if (file.path.steps.empty() || file.store.Prefetched(address)) return;
    const auto [offset, at] = file.path.steps.back();
    IndexPage* page = nullptr;
    if (file.indexes.Load(file.currentIndex, offset, page) != kNoError || !page->IsLeaf()) return;
    std::vector<int32_t>& addresses = file.prefetchScratch;
    addresses.clear();
    for (size_t i = at; i < page->entries.size(); ++i) addresses.push_back(page->entries[i].address);
    file.store.Prefetch(addresses);
}

// Reads the record of the entry a walk has come to, which the kept path leads to. A record
// that cannot be read is where the walk stands all the same: it becomes current, not read, so
// that the next step goes on past it instead of failing on it for ever.
int16_t StepOnto(Bt3File& file, const IndexEntry& entry, char* buffer) {
    file.pathIndex = file.currentIndex;
    PrefetchRestOfLeaf(file, entry.address);
    const int result = ReadCurrent(file, entry.address, &entry.key, buffer);
    if (result < 0) {
        file.currentAddress = entry.address;
        file.currentRead = false;
        file.cursorKey = entry.key;
    }
    return LengthOrFail(result);
}

// Whether the walk stands on the current record's entry: its read was tried there.
bool StandsOnCurrent(const Bt3File& file) {
    return file.pathIndex == file.currentIndex && file.path.version == file.indexes.Version();
}

// Reads the current record that has not been read yet: the one that followed a deleted
// record, or one whose read failed before the index was chosen again.
int16_t ReadUnread(Bt3File& file, char* buffer) {
    file.pathIndex = -1;
    const IndexEntry* entry = nullptr;
    const int error =
        CurrentTree(file).Locate(file.cursorKey, file.currentAddress, entry, &file.path);
    if (error) return Fail(error);
    if (entry == nullptr) {
        // Not in this index: no place to go on from, so the walk ends here.
        file.currentAddress = 0;
        return Fail(kCorruption);
    }
    return StepOnto(file, *entry, buffer);
}

int16_t Find(Bt3File& file, char* buffer) {
    const KeyDefinition& key = CurrentKey(file);
    const std::string probe =
        key.Probe(reinterpret_cast<const uint8_t*>(buffer), RecordBufferSize(buffer));
    file.status = kBt3SameKey;
    const IndexEntry* entry = nullptr;
    file.pathIndex = file.currentIndex;
    const int error = CurrentTree(file).Seek(probe, false, entry, &file.path);
    if (error || entry == nullptr || !key.SameFields(entry->key, probe)) {
        // The path leads to the probe's place, not to the current record, which stays.
        file.pathIndex = -1;
        return error ? Fail(error) : 0;
    }
    return ReadEntry(file, *entry, buffer);
}

// A walk from the first record reads the whole file set in an order the disk cannot guess:
// the kernel is asked for all of it ahead, in pieces, when it takes at most a quarter of the
// memory.
void ReadAheadIfItFits(Bt3File& file) {
    constexpr int64_t kPiece = 128 * 1024;
    const FileSetFiles files = FilesOf(file);
    int64_t total = 0;
    for (const DiskFile* disk : files) total += disk->Size();
    const int64_t memory =
        static_cast<int64_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    if (total > memory / 4) return;
    file.readAhead.Start({files.begin(), files.end()}, kPiece);
}

int16_t Start(Bt3File& file, char* buffer) {
    ReadAheadIfItFits(file);
    file.status = kBt3AtStart;
    const IndexEntry* entry = nullptr;
    file.pathIndex = file.currentIndex;
    if (const int error = CurrentTree(file).First(entry, &file.path)) return Fail(error);
    if (entry == nullptr) return 0;
    return StepOnto(file, *entry, buffer);
}

// The entry after the current record's: along the kept path while the index is unchanged,
// else searched from the root.
int FollowingEntry(Bt3File& file, const IndexEntry*& entry) {
    BTree& tree = CurrentTree(file);
    if (file.pathIndex == file.currentIndex && file.path.version == file.indexes.Version()) {
        return tree.Following(file.path, entry);
    }
    file.pathIndex = file.currentIndex;
    return tree.Seek(file.cursorKey, true, entry, &file.path);
}

int16_t Next(Bt3File& file, char* buffer) {
    if (file.currentAddress == 0) {
        file.status = kBt3AtEnd;
        return 0;
    }
    if (!file.currentRead && !StandsOnCurrent(file)) {
        file.status = file.unreadStatus;
        return ReadUnread(file, buffer);
    }
    const IndexEntry* entry = nullptr;
    if (const int error = FollowingEntry(file, entry)) return Fail(error);
    if (entry == nullptr) {
        file.status = kBt3AtEnd;
        const std::string expected = file.cursorKey;
        return LengthOrFail(ReadCurrent(file, file.currentAddress, &expected, buffer));
    }
    // Keys only ever grow along a walk; anything else is a damaged tree, which must not
    // keep a walk going for ever.
    const KeyDefinition& key = CurrentKey(file);
    if (key.Compare(entry->key, file.cursorKey) <= 0) return Fail(kCorruption);
    file.status = key.SameFields(file.cursorKey, entry->key) ? kBt3SameKey : kBt3DifferentKey;
    return StepOnto(file, *entry, buffer);
}

int16_t SetCur(Bt3File& file, int32_t address, char* buffer) {
    if (address == 0) return 0;
    std::vector<uint8_t> record;
    if (const int error = file.store.Read(address, record)) return Fail(error);
    // The record must be where the current index says it is.
    const int32_t serial = GetInt32(record.data());
    const std::string key =
        CurrentKey(file).Build(record.data() + 4, static_cast<int>(record.size()) - 4, serial);
    const IndexEntry* entry = nullptr;
    file.pathIndex = file.currentIndex;
    const int error = CurrentTree(file).Locate(key, address, entry, &file.path);
    if (error || entry == nullptr) {
        file.pathIndex = -1;
        return Fail(error ? error : kCorruption);
    }
    file.status = kBt3SameKey;
    return ReadEntry(file, *entry, buffer);
}

// The key of the current record's entry in the current index as stored there; the key its
// record gives when the index lacks the entry. 0 or the error number.
int CurrentEntryKey(Bt3File& file, std::string& key) {
    std::vector<std::string> keys;
    if (const int error = StoredKeys(file, file.currentAddress, keys)) return error;
    key = keys[static_cast<size_t>(file.currentIndex)];
    const IndexEntry* entry = nullptr;
    if (const int error = CurrentTree(file).Locate(key, file.currentAddress, entry)) return error;
    if (entry != nullptr) key = entry->key;
    return kNoError;
}

}  // namespace

int16_t bt3Select(Bt3Handle handle, int index) {
    if (!IsOpenHandle(handle)) return Fail(kBadHandle);
    if (index < 0 || index >= static_cast<int>(handle->trees.size())) return Fail(kBadIndexNumber);
    handle->currentIndex = index;
    handle->status = kBt3SameKey;
    handle->pathIndex = -1;
    if (handle->currentAddress != 0) {
        // The current record stays current, now at its entry in this index.
        std::string key;
        if (Guarded([&] { return CurrentEntryKey(*handle, key); }, int{kOutOfMemory})) {
            handle->currentAddress = 0;
        } else {
            handle->cursorKey = std::move(key);
            handle->unreadStatus = kBt3DifferentKey;  // the deleted record's key here is gone
        }
    }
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
