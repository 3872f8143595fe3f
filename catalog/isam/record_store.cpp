#include "catalog/isam/record_store.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/isam/file_layout.h"

namespace tunedex::bt3 {
namespace {

constexpr int kFixedHeaderLength = mapper::kFreeSlotHeads;
constexpr int kFreeSlotMarkAt = 2;
constexpr int kFreeSlotNextAt = kFreeSlotMarkAt + sizeof kDeleteMark;
constexpr int kFreeSlotPrefix = kFreeSlotNextAt + 4;
constexpr int kSerialLength = 4;

int HeaderLengthFor(const SlotGeometry& geometry) {
    return kFixedHeaderLength + 4 * geometry.ClassCount();
}

}  // namespace

int RecordStore::Create(const std::string& mapperPath, const std::string& storePath,
                        const SlotGeometry& geometry, const std::vector<KeyDefinition>& keys) {
    std::vector<uint8_t> header(static_cast<size_t>(HeaderLengthFor(geometry)), 0);
    uint8_t* h = header.data();
    PutInt32(h + mapper::kVersion, kVersionMark);
    PutInt32(h + mapper::kStoreEnd, store::kFirstSlot);
    PutInt16(h + mapper::kState, kStateClean);
    PutInt16(h + mapper::kSmallestSlot, geometry.smallest);
    PutInt16(h + mapper::kLargestSlot, geometry.largest);
    PutInt16(h + mapper::kGranule, geometry.granule);
    PutInt32(h + mapper::kFirstEntry, HeaderLengthFor(geometry));
    PutInt16(h + mapper::kReservedLength, store::kReservedLength);

    std::vector<uint8_t> storeHeader(store::kFirstSlot, 0);
    PutInt16(storeHeader.data() + store::kSmallestSlot, geometry.smallest);
    PutInt16(storeHeader.data() + store::kLargestSlot, geometry.largest);
    PutInt16(storeHeader.data() + store::kGranule, geometry.granule);
    const std::vector<uint8_t> packed = PackKeyDefinitions(keys);
    if (packed.size() > store::kReservedLength) return kBadKeyDefinition;
    std::copy(packed.begin(), packed.end(), storeHeader.begin() + store::kReserved);

    DiskFile file;
    if (!file.Open(mapperPath, true)) return errno == EEXIST ? kFileExists : kCreateFailed;
    if (!file.WriteAt(0, header.data(), header.size())) return kDiskWrite;
    if (!file.Sync()) return kFsyncFailed;
    if (!file.Close()) return kCloseFailed;
    if (!file.Open(storePath, true)) return errno == EEXIST ? kFileExists : kCreateFailed;
    if (!file.WriteAt(0, storeHeader.data(), storeHeader.size())) return kDiskWrite;
    if (!file.Sync()) return kFsyncFailed;
    if (!file.Close()) return kCloseFailed;
    return kNoError;
}

int RecordStore::OpenFiles(const std::string& mapperPath, const std::string& storePath,
                           bool readOnly) {
    if (!mapper_.Open(mapperPath, false, readOnly)) return kMapperOpenFailed;
    if (!store_.Open(storePath, false, readOnly)) return kStoreOpenFailed;
    return kNoError;
}

int RecordStore::ReadHeaders(bool& changing) {
    // As a recovery after opening may have left them, or a reader's view of a journal.
    mapperSize_ = mapper_.PendingSize();
    storeSize_ = store_.PendingSize();
    std::vector<uint8_t> storeHeader(store::kFirstSlot);
    if (storeSize_ < store::kFirstSlot ||
        !store_.ReadAt(0, storeHeader.data(), storeHeader.size())) {
        return kStoreCorrupt;
    }
    geometry_.smallest = GetInt16(storeHeader.data() + store::kSmallestSlot);
    geometry_.largest = GetInt16(storeHeader.data() + store::kLargestSlot);
    geometry_.granule = GetInt16(storeHeader.data() + store::kGranule);
    if (!geometry_.IsValid()) return kStoreCorrupt;
    if (const int error =
            UnpackKeyDefinitions(storeHeader.data() + store::kReserved, store::kReservedLength,
                                 geometry_.MaxUserLength(), keys_)) {
        return error;
    }

    const int headerLength = HeaderLengthFor(geometry_);
    if (mapperSize_ < headerLength) return kStoreCorrupt;
    header_.assign(static_cast<size_t>(headerLength), 0);
    if (!mapper_.ReadAt(0, header_.data(), header_.size())) return kStoreCorrupt;
    const uint8_t* h = header_.data();
    if (GetInt32(h + mapper::kVersion) != kVersionMark) Raise(kVersionMismatch);
    const int32_t highest = HeaderInt32(mapper::kHighestAddress);
    const int32_t firstFree = HeaderInt32(mapper::kFirstFreeAddress);
    const int32_t freeCount = HeaderInt32(mapper::kFreeAddressCount);
    const int32_t storeEnd = HeaderInt32(mapper::kStoreEnd);
    const int32_t freeBytes = HeaderInt32(mapper::kFreeSlotBytes);
    const bool sane =
        GetInt16(h + mapper::kSmallestSlot) == geometry_.smallest &&
        GetInt16(h + mapper::kLargestSlot) == geometry_.largest &&
        GetInt16(h + mapper::kGranule) == geometry_.granule &&
        HeaderInt32(mapper::kFirstEntry) == headerLength &&
        GetInt16(h + mapper::kReservedLength) == store::kReservedLength && highest >= 0 &&
        freeCount >= 0 && freeCount <= highest && firstFree >= 0 && firstFree <= highest &&
        (firstFree == 0) == (freeCount == 0) && storeEnd >= store::kFirstSlot &&
        storeEnd <= storeSize_ && freeBytes >= 0 && freeBytes <= storeEnd - store::kFirstSlot &&
        HeaderInt32(mapper::kLastSerial) >= 0 &&
        headerLength + static_cast<int64_t>(highest) * mapper::kEntrySize <= mapperSize_;
    if (!sane) return kStoreCorrupt;
    for (int k = 0; k < geometry_.ClassCount(); ++k) {
        const int32_t head = HeaderInt32(mapper::kFreeSlotHeads + 4 * k);
        if (head != 0 && CheckSlotRange(head, geometry_.smallest + k * geometry_.granule)) {
            return kStoreCorrupt;
        }
    }
    changing = GetInt16(h + mapper::kState) != kStateClean;
    changing_ = changing;
    Committed();
    return kNoError;
}

int RecordStore::Close() {
    const bool mapperClosed = mapper_.Close();
    const bool storeClosed = store_.Close();  // closed even when the mapper was not
    mapperCache_.Clear();
    prefetched_.Clear();
    return mapperClosed && storeClosed ? kNoError : kCloseFailed;
}

int32_t RecordStore::RecordCount() const {
    return HeaderInt32(mapper::kHighestAddress) - HeaderInt32(mapper::kFreeAddressCount);
}

int RecordStore::Read(int32_t address, std::vector<uint8_t>& record) {
    int length = 0;
    if (const uint8_t* held = prefetched_.Find(address, length)) {
        if (GetInt16(held) != geometry_.SlotFor(length)) return kIntegrityCheck;
        record.assign(held + 2, held + length);
        return kNoError;
    }
    Entry entry;
    if (const int error = LiveEntry(address, entry)) return error;
    // The slot's size word and the record behind it in one read.
    record.resize(static_cast<size_t>(entry.lengthValue));
    if (!store_.ReadAt(entry.offset, record.data(), record.size())) return kDiskRead;
    if (GetInt16(record.data()) != geometry_.SlotFor(entry.lengthValue)) return kIntegrityCheck;
    record.erase(record.begin(), record.begin() + 2);
    return kNoError;
}

void RecordStore::Prefetch(const std::vector<int32_t>& addresses) {
    places_.clear();
    for (const int32_t address : addresses) {
        Entry entry;
        // A record that cannot be read here is read on its own, which tells why.
        if (LiveEntry(address, entry) == kNoError)
            places_.push_back(RecordBatch::Place{address, entry.offset, entry.lengthValue});
    }
    prefetched_.Fill(store_, places_);
}

bool RecordStore::Prefetched(int32_t address) const {
    return prefetched_.Holds(address);
}

int RecordStore::LiveEntry(int32_t address, Entry& entry) {
    if (const int error = ReadEntry(address, entry)) return error;
    if (entry.lengthValue == 0) return kBadRecordNumber;
    if (entry.lengthValue < kSerialLength + 2 || entry.lengthValue > geometry_.largest) {
        return kIntegrityCheck;
    }
    return CheckSlotRange(entry.offset, geometry_.SlotFor(entry.lengthValue));
}

bool RecordStore::WriteStore(int64_t offset, const uint8_t* bytes, size_t size) {
    prefetched_.DropOverlapping(offset, static_cast<int64_t>(size));
    return store_.WriteAt(offset, bytes, size);
}

int RecordStore::Write(int32_t address, const uint8_t* record, int length) {
    if (const int error = MarkChanging()) return error;
    Entry entry;
    if (const int error = ReadEntry(address, entry)) return error;
    const int lengthValue = length + 2;
    const int slotSize = geometry_.SlotFor(lengthValue);
    int32_t offset = entry.offset;
    // Freeing the old slot and taking one of its own class gives the same slot straight back
    // from the head of its list: such a record, like one of equal length, stays where it is.
    const bool inPlace = entry.lengthValue != 0 && geometry_.SlotFor(entry.lengthValue) == slotSize;
    if (inPlace) {
        if (CheckSlotRange(offset, slotSize)) return kIntegrityCheck;
    } else if (const int error = TakeSlot(slotSize, offset)) {
        return error;
    }
    std::vector<uint8_t> slot(static_cast<size_t>(slotSize), 0);
    PutInt16(slot.data(), slotSize);
    std::memcpy(slot.data() + 2, record, static_cast<size_t>(length));
    prefetched_.DropAddress(address);
    if (!WriteStore(offset, slot.data(), slot.size())) return kDiskWrite;
    storeSize_ = std::max<int64_t>(storeSize_, offset + static_cast<int64_t>(slotSize));
    // The new slot first, then the entry that points at it, and only then the old slot goes.
    if (const int error = WriteEntry(address, Entry{offset, static_cast<int16_t>(lengthValue)})) {
        return error;
    }
    return inPlace || entry.lengthValue == 0 ? kNoError : FreeSlot(entry);
}

int RecordStore::Release(int32_t address) {
    if (const int error = MarkChanging()) return error;
    Entry entry;
    if (const int error = ReadEntry(address, entry)) return error;
    if (entry.lengthValue == 0) return kBadRecordNumber;
    prefetched_.DropAddress(address);
    if (const int error = FreeSlot(entry)) return error;
    if (const int error = WriteEntry(address, Entry{HeaderInt32(mapper::kFirstFreeAddress), 0})) {
        return error;
    }
    SetHeaderInt32(mapper::kFirstFreeAddress, address);
    SetHeaderInt32(mapper::kFreeAddressCount, HeaderInt32(mapper::kFreeAddressCount) + 1);
    return kNoError;
}

int RecordStore::NewAddress(int32_t& address) {
    if (const int error = MarkChanging()) return error;
    const int32_t highest = HeaderInt32(mapper::kHighestAddress);
    const int32_t firstFree = HeaderInt32(mapper::kFirstFreeAddress);
    if (firstFree != 0) {
        Entry entry;
        if (const int error = ReadEntry(firstFree, entry)) return error;
        const int32_t freeCount = HeaderInt32(mapper::kFreeAddressCount);
        if (entry.lengthValue != 0 || entry.offset < 0 || entry.offset > highest ||
            freeCount <= 0 || (entry.offset == 0) != (freeCount == 1)) {
            return kStoreCorrupt;
        }
        SetHeaderInt32(mapper::kFirstFreeAddress, entry.offset);
        SetHeaderInt32(mapper::kFreeAddressCount, freeCount - 1);
        address = firstFree;
        return kNoError;
    }
    if (highest == INT32_MAX) return kOverflow;
    address = highest + 1;
    SetHeaderInt32(mapper::kHighestAddress, address);
    return WriteEntry(address, Entry{});
}

int RecordStore::NewSerial(int32_t& serial) {
    if (const int error = MarkChanging()) return error;
    const int32_t last = HeaderInt32(mapper::kLastSerial);
    if (last == INT32_MAX) return kOverflow;
    serial = last + 1;
    SetHeaderInt32(mapper::kLastSerial, serial);
    return kNoError;
}

int RecordStore::Flush() {
    if (!headerDirty_) return kNoError;
    return WriteHeader(changing_ ? kStateChanging : kStateClean);
}

void RecordStore::Committed() {
    committedHeader_ = header_;
    committedChanging_ = changing_;
}

void RecordStore::Discard() {
    header_ = committedHeader_;
    changing_ = committedChanging_;
    headerDirty_ = false;
    mapperCache_.Clear();
    prefetched_.Clear();
    // What earlier operations of the batch still hold pending counts as written.
    mapperSize_ = mapper_.PendingSize();
    storeSize_ = store_.PendingSize();
}

int RecordStore::ReloadHeader() {
    Discard();
    if (!mapper_.ReadAt(0, header_.data(), header_.size())) return kDiskRead;
    changing_ = GetInt16(header_.data() + mapper::kState) != kStateClean;
    Committed();
    return kNoError;
}

int RecordStore::WriteHeader(int16_t state) {
    PutInt16(header_.data() + mapper::kState, state);
    if (!mapperCache_.Write(0, header_.data(), header_.size())) return kDiskWrite;
    headerDirty_ = false;
    return kNoError;
}

int RecordStore::MarkChanging() {
    if (changing_) return kNoError;
    changing_ = true;
    return WriteHeader(kStateChanging);
}

int RecordStore::ReadEntry(int32_t address, Entry& entry) {
    if (address < 1 || address > HeaderInt32(mapper::kHighestAddress)) return kBadRecordNumber;
    uint8_t bytes[mapper::kEntrySize];
    if (!mapperCache_.Read(EntryOffset(address), bytes, sizeof bytes, mapperSize_)) {
        return kStoreCorrupt;
    }
    entry.offset = GetInt32(bytes);
    entry.lengthValue = GetInt16(bytes + 4);
    return kNoError;
}

int RecordStore::WriteEntry(int32_t address, const Entry& entry) {
    uint8_t bytes[mapper::kEntrySize];
    PutInt32(bytes, entry.offset);
    PutInt16(bytes + 4, entry.lengthValue);
    const int64_t offset = EntryOffset(address);
    if (!mapperCache_.Write(offset, bytes, sizeof bytes)) return kDiskWrite;
    mapperSize_ = std::max<int64_t>(mapperSize_, offset + mapper::kEntrySize);
    return kNoError;
}

int RecordStore::FreeSlot(const Entry& entry) {
    const int slotSize = geometry_.SlotFor(entry.lengthValue);
    if (entry.lengthValue > geometry_.largest || CheckSlotRange(entry.offset, slotSize)) {
        return kIntegrityCheck;
    }
    const int32_t freeBytes = HeaderInt32(mapper::kFreeSlotBytes);
    if (freeBytes > INT32_MAX - slotSize) return kOverflow;
    const int headAt = mapper::kFreeSlotHeads + 4 * geometry_.ClassOf(slotSize);
    uint8_t prefix[kFreeSlotPrefix];
    PutInt16(prefix, entry.lengthValue);
    std::memcpy(prefix + kFreeSlotMarkAt, kDeleteMark, sizeof kDeleteMark);
    PutInt32(prefix + kFreeSlotNextAt, HeaderInt32(headAt));
    if (!WriteStore(entry.offset, prefix, sizeof prefix)) return kDiskWrite;
    SetHeaderInt32(headAt, entry.offset);
    SetHeaderInt32(mapper::kFreeSlotBytes, freeBytes + slotSize);
    return kNoError;
}

int RecordStore::TakeSlot(int slotSize, int32_t& offset) {
    if (!faults::StepAllowed(faults::Step::kAllocation)) return kDiskWrite;
    const int headAt = mapper::kFreeSlotHeads + 4 * geometry_.ClassOf(slotSize);
    const int32_t head = HeaderInt32(headAt);
    const int32_t freeBytes = HeaderInt32(mapper::kFreeSlotBytes);
    if (freeBytes != 0 && head != 0) {
        uint8_t prefix[kFreeSlotPrefix];
        if (CheckSlotRange(head, slotSize) || freeBytes < slotSize) return kStoreCorrupt;
        if (!store_.ReadAt(head, prefix, sizeof prefix)) return kDiskRead;
        const int32_t next = GetInt32(prefix + kFreeSlotNextAt);
        if (std::memcmp(prefix + kFreeSlotMarkAt, kDeleteMark, sizeof kDeleteMark) != 0 ||
            (next != 0 && CheckSlotRange(next, slotSize))) {
            return kStoreCorrupt;
        }
        SetHeaderInt32(headAt, next);
        SetHeaderInt32(mapper::kFreeSlotBytes, freeBytes - slotSize);
        offset = head;
        return kNoError;
    }
    const int32_t end = HeaderInt32(mapper::kStoreEnd);
    if (end > INT32_MAX - slotSize) return kOverflow;
    offset = end;
    SetHeaderInt32(mapper::kStoreEnd, end + slotSize);
    return kNoError;
}

int RecordStore::CheckSlotRange(int64_t offset, int size) const {
    const bool inside =
        offset >= store::kFirstSlot && offset + size <= HeaderInt32(mapper::kStoreEnd);
    return inside ? kNoError : kIntegrityCheck;
}

int64_t RecordStore::EntryOffset(int32_t address) const {
    return static_cast<int64_t>(header_.size()) + (address - 1) * int64_t{mapper::kEntrySize};
}

int32_t RecordStore::HeaderInt32(int at) const {
    return GetInt32(header_.data() + at);
}

void RecordStore::SetHeaderInt32(int at, int32_t value) {
    PutInt32(header_.data() + at, value);
    headerDirty_ = true;
}

}  // namespace tunedex::bt3
