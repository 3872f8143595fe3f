#pragma once

// The mapper (".mp") and the store (".st") together: record addresses, their slots, the
// free-slot lists by size class, the free-address list and the serial counter. Changes go to
// the files' batches; the header follows at Flush, which each changing call ends with, and a
// call that fails puts the in-memory state back with Discard.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/isam/block_cache.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/cache_budget.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/file_layout.h"
#include "catalog/isam/key_definition.h"
#include "catalog/isam/owner_fields.h"
#include "catalog/isam/record_batch.h"
#include "catalog/isam/slot_geometry.h"

namespace tunedex::bt3 {

class RecordStore {
public:
    // Writes the empty mapper and store files; 0 or the error number.
    static int Create(const std::string& mapperPath, const std::string& storePath,
                      const SlotGeometry& geometry, const std::vector<KeyDefinition>& keys);

    // Opens both files; 0 or the error number.
    int OpenFiles(const std::string& mapperPath, const std::string& storePath, bool readOnly);
    // Reads and checks both headers; `changing` tells that the mapper was left in the middle
    // of a change. 0 or the error number.
    int ReadHeaders(bool& changing);
    int Close();

    const SlotGeometry& Geometry() const { return geometry_; }
    const std::vector<KeyDefinition>& Keys() const { return keys_; }
    int32_t RecordCount() const;

    // Reads the record at `address`: serial number, then the user bytes.
    int Read(int32_t address, std::vector<uint8_t>& record);
    // Reads the records at `addresses` ahead, together (a walk's next records), so that Read
    // takes them from memory while the store leaves them as they are.
    void Prefetch(const std::vector<int32_t>& addresses);
    bool Prefetched(int32_t address) const;
    // Stores `record` (serial number, then user bytes) at `address`.
    int Write(int32_t address, const uint8_t* record, int length);
    // Frees the slot and the address of a live record.
    int Release(int32_t address);
    int NewAddress(int32_t& address);
    int NewSerial(int32_t& serial);
    int Flush();
    // What the files hold now is the state to return to when a later change fails.
    void Committed();
    // Forgets every change since the last Committed: the files never saw them.
    void Discard();
    // Takes the header again as the mapper holds it, after a commit that failed and was taken
    // back. 0 or the error number.
    int ReloadHeader();

    // Open count and owner, updated under the header lock by opening and closing.
    DiskFile& MapperFile() { return mapper_; }
    DiskFile& StoreFile() { return store_; }
    int ReloadSharedFields() {
        return kOwnerFields.Reload(mapper_, header_) ? kNoError : kDiskRead;
    }
    int16_t OpenCount() const { return kOwnerFields.OpenCount(header_); }
    int16_t Owner() const { return kOwnerFields.Owner(header_); }
    void SetOpenCount(int count) { kOwnerFields.SetOpenCount(header_, count); }
    int WriteHeader(int16_t state);

private:
    static constexpr OwnerFields kOwnerFields{mapper::kOpenCount};

    struct Entry {
        int32_t offset = 0;  // of the slot; the next free address for a free entry
        int16_t lengthValue = 0;
    };

    int MarkChanging();
    int ReadEntry(int32_t address, Entry& entry);
    // The entry of a live record whose slot lies inside the store; 0 or the error number.
    int LiveEntry(int32_t address, Entry& entry);
    // Every write to the store passes here, so that no prefetched record outlives its bytes.
    bool WriteStore(int64_t offset, const uint8_t* bytes, size_t size);
    int WriteEntry(int32_t address, const Entry& entry);
    int FreeSlot(const Entry& entry);
    int TakeSlot(int slotSize, int32_t& offset);
    int CheckSlotRange(int64_t offset, int size) const;
    int64_t EntryOffset(int32_t address) const;
    int32_t HeaderInt32(int at) const;
    void SetHeaderInt32(int at, int32_t value);

    DiskFile mapper_;
    DiskFile store_;
    // Mapper entries are small and looked up at random: their blocks are worth keeping. A
    // record is read with one read of its own bytes, as a walk meets each record once.
    BlockCache mapperCache_{mapper_, 4096, CacheBudgetOfNewOpens().mapperBlocks};
    RecordBatch prefetched_;
    std::vector<RecordBatch::Place> places_;  // reused by every Prefetch
    std::vector<uint8_t> header_;  // fixed fields and the free-slot list heads
    std::vector<uint8_t> committedHeader_;
    bool committedChanging_ = false;
    SlotGeometry geometry_;
    std::vector<KeyDefinition> keys_;
    int64_t mapperSize_ = 0;
    int64_t storeSize_ = 0;
    bool changing_ = false;
    bool headerDirty_ = false;
};

}  // namespace tunedex::bt3
