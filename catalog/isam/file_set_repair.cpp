#include "catalog/isam/file_set_repair.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/file_layout.h"
#include "catalog/isam/file_names.h"
#include "catalog/isam/index_file.h"
#include "catalog/isam/key_definition.h"
#include "catalog/isam/slot_geometry.h"

namespace tunedex::bt3 {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSerialLength = 4;
constexpr int kSmallestLengthValue = 2 + kSerialLength + 1;  // length word, serial, one byte
constexpr int kFreeSlotMarkAt = 2;
constexpr int kFreeSlotNextAt = kFreeSlotMarkAt + sizeof kDeleteMark;
constexpr int kFreeSlotPrefix = kFreeSlotNextAt + 4;
constexpr int kMaxOrder = 127;  // 2n entries must fit the page's count byte

// The three files, as read before anything is changed.
struct FileImages {
    Bytes index, mapper, store;
};

int ReadImage(const std::string& path, Bytes& bytes) {
    DiskFile file;
    if (!file.Open(path, false)) return kOpenFailed;
    bytes.resize(static_cast<size_t>(file.Size()));
    return file.ReadAt(0, bytes.data(), bytes.size()) ? kNoError : kDiskRead;
}

// Through the library's own file layer, so that every write of a repair counts as one.
int WriteNewFile(const std::string& path, const Bytes& bytes) {
    DiskFile file;
    if (!file.Open(path, true)) return errno == EEXIST ? kFileExists : kCreateFailed;
    if (!file.WriteDiskAt(0, bytes.data(), bytes.size()) || !file.Sync()) return kDiskWrite;
    return file.Close() ? kNoError : kCloseFailed;
}

// The same file, not a new one put in its place: locks held on it stay valid.
int RewriteInPlace(const std::string& path, const Bytes& bytes) {
    DiskFile file;
    if (!file.Open(path, false)) return kOpenFailed;
    if (!file.WriteDiskAt(0, bytes.data(), bytes.size()) ||
        !file.Truncate(static_cast<int64_t>(bytes.size())) || !file.Sync()) {
        return kDiskWrite;
    }
    return file.Close() ? kNoError : kCloseFailed;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Copies the images to the first free "BASE-YYYYMMDD-HHMMSS", "...-2", "...-3" and so on.
int CopyBeside(const std::string& baseName, const FileImages& images, std::string& copyBase) {
    const std::string stamped = baseName + "-" + LocalTimeStamp();
    std::string base = stamped;
    for (int n = 2;
         FileExists(base + ".nx") || FileExists(base + ".mp") || FileExists(base + ".st"); ++n) {
        base = stamped + "-" + std::to_string(n);
    }
    if (const int error = WriteNewFile(base + ".nx", images.index)) return error;
    if (const int error = WriteNewFile(base + ".mp", images.mapper)) return error;
    if (const int error = WriteNewFile(base + ".st", images.store)) return error;
    copyBase = base;
    return kNoError;
}

int ReadStoreHeader(const Bytes& store, SlotGeometry& geometry, std::vector<KeyDefinition>& keys) {
    if (store.size() < store::kFirstSlot) return kStoreCorrupt;
    geometry.smallest = GetInt16(store.data() + store::kSmallestSlot);
    geometry.largest = GetInt16(store.data() + store::kLargestSlot);
    geometry.granule = GetInt16(store.data() + store::kGranule);
    if (!geometry.IsValid()) return kStoreCorrupt;
    return UnpackKeyDefinitions(store.data() + store::kReserved, store::kReservedLength,
                                geometry.MaxUserLength(), keys);
}

struct LiveRecord {
    int32_t address = 0;
    int32_t offset = 0;
    int lengthValue = 0;
    int slotSize = 0;
    int32_t serial = 0;
    std::vector<std::string> keys;  // stored key of each index
};

// Orders stored keys of one index as the library does.
struct KeyLess {
    const KeyDefinition* key;
    bool operator()(const std::string& a, const std::string& b) const {
        return key->Compare(a, b) < 0;
    }
};

class RecordCollector {
public:
    RecordCollector(const Bytes& store, const SlotGeometry& geometry,
                    const std::vector<KeyDefinition>& keys, const RecordCheck& check)
        : store_(store), geometry_(geometry), keys_(keys), check_(check) {}

    // The mapper entry of `address`: a candidate when it leads to a slot that holds a record.
    void Offer(int32_t address, int32_t offset, int lengthValue) {
        if (lengthValue == 0) return;
        ++claims_;
        if (lengthValue < kSmallestLengthValue || lengthValue > geometry_.largest) return;
        LiveRecord record{address, offset, lengthValue, geometry_.SlotFor(lengthValue), 0, {}};
        if (offset < store::kFirstSlot ||
            offset + int64_t{record.slotSize} > static_cast<int64_t>(store_.size()) ||
            GetInt16(store_.data() + offset) != record.slotSize) {
            return;
        }
        const uint8_t* bytes = store_.data() + offset + 2;
        record.serial = GetInt32(bytes);
        if (record.serial < 1) return;
        const std::string_view userBytes(reinterpret_cast<const char*>(bytes + kSerialLength),
                                         static_cast<size_t>(lengthValue - 2 - kSerialLength));
        if (check_ && !check_(userBytes)) return;
        for (const KeyDefinition& key : keys_) {
            record.keys.push_back(
                key.Build(bytes + kSerialLength, lengthValue - 2 - kSerialLength, record.serial));
        }
        candidates_.push_back(std::move(record));
    }

    // The candidates that keep their place, by address: the higher serial number first, each
    // taken unless it shares a byte of its slot, its serial number or a unique key with one
    // taken before.
    std::vector<LiveRecord> Resolve() {
        std::sort(candidates_.begin(), candidates_.end(), [](const auto& a, const auto& b) {
            return a.serial != b.serial ? a.serial > b.serial : a.address < b.address;
        });
        std::vector<std::set<std::string, KeyLess>> uniqueKeys;
        for (const KeyDefinition& key : keys_) {
            uniqueKeys.emplace_back(KeyLess{&key});
        }
        std::map<int64_t, int64_t> slots;  // offset: end
        std::set<int32_t> serials;
        std::vector<LiveRecord> kept;
        for (LiveRecord& record : candidates_) {
            const int64_t end = record.offset + int64_t{record.slotSize};
            const auto after = slots.lower_bound(record.offset);
            const bool overlaps =
                (after != slots.end() && after->first < end) ||
                (after != slots.begin() && std::prev(after)->second > record.offset);
            bool keyTaken = false;
            for (size_t k = 0; k < keys_.size(); ++k) {
                if (!keys_[k].Duplicates() && uniqueKeys[k].count(record.keys[k])) keyTaken = true;
            }
            if (overlaps || keyTaken || serials.count(record.serial)) continue;
            slots.emplace(record.offset, end);
            serials.insert(record.serial);
            for (size_t k = 0; k < keys_.size(); ++k) {
                if (!keys_[k].Duplicates()) uniqueKeys[k].insert(record.keys[k]);
            }
            kept.push_back(std::move(record));
        }
        std::sort(kept.begin(), kept.end(),
                  [](const auto& a, const auto& b) { return a.address < b.address; });
        return kept;
    }

    // Entries that claimed a record, live or not.
    int32_t Claims() const { return claims_; }

private:
    const Bytes& store_;
    const SlotGeometry& geometry_;
    const std::vector<KeyDefinition>& keys_;
    const RecordCheck& check_;
    std::vector<LiveRecord> candidates_;
    int32_t claims_ = 0;
};

struct FreeSlot {
    int32_t offset;
    int size;
    int lengthValue;  // of the record that last used it, or the size for a slot made free here
};

struct StoreLayout {
    std::vector<FreeSlot> freeSlots;  // by offset
    int32_t end = store::kFirstSlot;
};

// Walks the store's slots from the first: live ones as kept, free ones as they are, other
// slots with a valid size word become free. Bytes that are none of these are stepped over a
// granule at a time and stay out of every list.
StoreLayout WalkStore(const Bytes& store, const SlotGeometry& geometry,
                      const std::vector<LiveRecord>& live) {
    std::vector<const LiveRecord*> byOffset;
    for (const LiveRecord& record : live) byOffset.push_back(&record);
    std::sort(byOffset.begin(), byOffset.end(),
              [](const auto* a, const auto* b) { return a->offset < b->offset; });
    const int64_t size = std::min<int64_t>(static_cast<int64_t>(store.size()), INT32_MAX);
    StoreLayout layout;
    size_t next = 0;
    int64_t at = store::kFirstSlot;
    while (at < size) {
        if (next < byOffset.size() && at >= byOffset[next]->offset) {
            at = byOffset[next]->offset + int64_t{byOffset[next]->slotSize};
            layout.end = static_cast<int32_t>(at);
            ++next;
            continue;
        }
        const int64_t limit = next < byOffset.size() ? byOffset[next]->offset : size;
        const int word = at + kFreeSlotPrefix <= size ? GetInt16(store.data() + at) : 0;
        int slotSize = 0;
        if (word >= kSmallestLengthValue && word <= geometry.largest &&
            std::memcmp(store.data() + at + kFreeSlotMarkAt, kDeleteMark, sizeof kDeleteMark) ==
                0) {
            slotSize = geometry.SlotFor(word);
        } else if (geometry.IsSlotSize(word)) {
            slotSize = word;
        }
        if (slotSize > 0 && at + slotSize <= limit) {
            layout.freeSlots.push_back({static_cast<int32_t>(at), slotSize, word});
            at += slotSize;
            layout.end = static_cast<int32_t>(at);
        } else {
            at = std::min(at + geometry.granule, limit);
        }
    }
    return layout;
}

// Writes the free slots' prefixes into the store, each class chained by rising offset, and
// fills in the list heads and the free-slot byte count of the mapper's header.
int WriteFreeSlots(const std::string& path, const SlotGeometry& geometry, const StoreLayout& layout,
                   Bytes& mapperHeader) {
    DiskFile file;
    if (!file.Open(path, false)) return kOpenFailed;
    int64_t freeBytes = 0;
    for (auto slot = layout.freeSlots.rbegin(); slot != layout.freeSlots.rend(); ++slot) {
        uint8_t* head =
            mapperHeader.data() + mapper::kFreeSlotHeads + 4 * geometry.ClassOf(slot->size);
        uint8_t prefix[kFreeSlotPrefix];
        PutInt16(prefix, slot->lengthValue);
        std::memcpy(prefix + kFreeSlotMarkAt, kDeleteMark, sizeof kDeleteMark);
        PutInt32(prefix + kFreeSlotNextAt, GetInt32(head));
        if (!file.WriteDiskAt(slot->offset, prefix, sizeof prefix)) return kDiskWrite;
        PutInt32(head, slot->offset);
        freeBytes += slot->size;
    }
    PutInt32(mapperHeader.data() + mapper::kFreeSlotBytes, static_cast<int32_t>(freeBytes));
    if (!file.Sync()) return kDiskWrite;
    return file.Close() ? kNoError : kCloseFailed;
}

// The mapper: a fresh header, the live entries, and the other addresses as one free list in
// rising order.
Bytes BuildMapper(const SlotGeometry& geometry, const std::vector<LiveRecord>& live,
                  int32_t highest, int32_t lastSerial, Bytes header) {
    const int64_t firstEntry = static_cast<int64_t>(header.size());
    Bytes mapper = std::move(header);
    mapper.resize(static_cast<size_t>(firstEntry + int64_t{highest} * mapper::kEntrySize), 0);
    uint8_t* h = mapper.data();
    PutInt32(h + mapper::kVersion, kVersionMark);
    PutInt32(h + mapper::kHighestAddress, highest);
    PutInt16(h + mapper::kState, kStateClean);
    PutInt16(h + mapper::kSmallestSlot, geometry.smallest);
    PutInt16(h + mapper::kLargestSlot, geometry.largest);
    PutInt16(h + mapper::kGranule, geometry.granule);
    PutInt32(h + mapper::kFirstEntry, static_cast<int32_t>(firstEntry));
    PutInt16(h + mapper::kReservedLength, store::kReservedLength);
    PutInt32(h + mapper::kLastSerial, lastSerial);
    auto entry = [&](int32_t address) {
        return mapper.data() + firstEntry + int64_t{address - 1} * mapper::kEntrySize;
    };
    for (const LiveRecord& record : live) {
        PutInt32(entry(record.address), record.offset);
        PutInt16(entry(record.address) + 4, record.lengthValue);
    }
    int32_t nextFree = 0, freeCount = 0;
    size_t below = live.size();  // live records below `address`
    for (int32_t address = highest; address >= 1; --address) {
        if (below > 0 && live[below - 1].address == address) {
            --below;
            continue;
        }
        PutInt32(entry(address), nextFree);
        nextFree = address;
        ++freeCount;
    }
    PutInt32(h + mapper::kFirstFreeAddress, nextFree);
    PutInt32(h + mapper::kFreeAddressCount, freeCount);
    return mapper;
}

struct TreeEntry {
    std::string key;
    int32_t address;
};

// Writes a B-tree of order n over entries in key order as pages appended to an index file
// image: the same number of levels under every child, every page but the root with n to 2n
// entries, the root with 1 to 2n.
class TreeBuilder {
public:
    TreeBuilder(Bytes& image, int order, int keyLength)
        : image_(image), order_(order), keyLength_(keyLength) {}

    // The root's offset, 0 for no entries; kOverflow when the file would pass 2 GB.
    int Build(const std::vector<TreeEntry>& entries, int32_t& root) {
        entries_ = &entries;
        root = 0;
        if (entries.empty()) return kNoError;
        // most_[h]: the most entries a subtree of h levels holds.
        most_ = {0, 2 * int64_t{order_}};
        while (most_.back() < static_cast<int64_t>(entries.size())) {
            most_.push_back(2 * int64_t{order_} + (2 * int64_t{order_} + 1) * most_.back());
        }
        const int levels = static_cast<int>(most_.size()) - 1;
        root = Subtree(0, static_cast<int64_t>(entries.size()), levels, true);
        return overflow_ ? kOverflow : kNoError;
    }
    int32_t Pages() const { return pages_; }

private:
    struct PageEntry {
        size_t entry;
        int32_t child;
    };

    int32_t Subtree(size_t first, int64_t count, int levels, bool root) {
        std::vector<PageEntry> page;
        if (levels == 1) {
            for (int64_t i = 0; i < count; ++i) page.push_back({first + static_cast<size_t>(i), 0});
            return WritePage(0, page);
        }
        // As few children as the subtrees below can hold, and at least the order allows.
        const int64_t most = most_[static_cast<size_t>(levels - 1)];
        const int64_t children =
            std::max<int64_t>((count + 1 + most) / (most + 1), root ? 2 : order_ + 1);
        const int64_t inChildren = count - (children - 1);
        int32_t firstChild = 0;
        size_t at = first;
        for (int64_t i = 0; i < children; ++i) {
            const int64_t size = inChildren / children + (i < inChildren % children ? 1 : 0);
            const int32_t child = Subtree(at, size, levels - 1, false);
            at += static_cast<size_t>(size);
            if (i == 0)
                firstChild = child;
            else
                page.back().child = child;
            if (i + 1 < children) page.push_back({at++, 0});
        }
        return WritePage(firstChild, page);
    }

    int32_t WritePage(int32_t firstChild, const std::vector<PageEntry>& entries) {
        const int pageSize = PageSizeFor(order_, keyLength_);
        const auto offset = static_cast<int64_t>(image_.size());
        if (offset > INT32_MAX - pageSize) {
            overflow_ = true;
            return 0;
        }
        image_.resize(image_.size() + static_cast<size_t>(pageSize), 0);
        uint8_t* page = image_.data() + offset;
        page[index::kPageCount] = static_cast<uint8_t>(entries.size());
        PutInt32(page + index::kPageFirstChild, firstChild);
        uint8_t* at = page + index::kPageEntries;
        for (const PageEntry& entry : entries) {
            const TreeEntry& source = (*entries_)[entry.entry];
            std::memcpy(at, source.key.data(), static_cast<size_t>(keyLength_));
            PutInt32(at + keyLength_, entry.child);
            PutInt32(at + keyLength_ + 4, source.address);
            at += keyLength_ + index::kEntryOverhead;
        }
        ++pages_;
        return static_cast<int32_t>(offset);
    }

    Bytes& image_;
    const int order_;
    const int keyLength_;
    const std::vector<TreeEntry>* entries_ = nullptr;
    std::vector<int64_t> most_;
    int32_t pages_ = 0;
    bool overflow_ = false;
};

// The order index k keeps: the one its block holds when that fits the key, else the order a
// new file set would give it.
int KeptOrder(const Bytes& oldIndex, int k, const KeyDefinition& key) {
    const int64_t block = index::kBlockSize * int64_t{k};
    if (static_cast<int64_t>(oldIndex.size()) >= index::kHeaderLength) {
        const int order = GetInt16(oldIndex.data() + block + index::kOrder);
        const int pageSize = GetInt16(oldIndex.data() + block + index::kPageSize);
        const int keyLength = GetInt16(oldIndex.data() + block + index::kKeyLength);
        if (order >= 1 && order <= kMaxOrder && keyLength == key.StoredLength() &&
            pageSize == PageSizeFor(order, keyLength)) {
            return order;
        }
    }
    return OrderFor(key, k);
}

// The index file: a fresh header and every index built anew from the live records.
int BuildIndexFile(const Bytes& oldIndex, const std::vector<KeyDefinition>& keys,
                   const std::vector<LiveRecord>& live, Bytes& image) {
    image.assign(index::kHeaderLength, 0);
    uint8_t* h = image.data();
    PutInt32(h + index::kVersion, kVersionMark);
    PutInt32(h + index::kHeaderLengthField, index::kHeaderLength);
    PutInt32(h + index::kIndexCount, static_cast<int32_t>(keys.size()));
    PutInt16(h + index::kState, kStateClean);
    PutInt16(h + index::kBlockCountField, index::kBlockCount);
    const int changes = static_cast<int64_t>(oldIndex.size()) >= index::kHeaderLength
                            ? GetInt16(oldIndex.data() + index::kChangeCounter)
                            : 0;
    PutInt16(h + index::kChangeCounter, changes + 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        const int k = static_cast<int>(i);
        const KeyDefinition& key = keys[i];
        const int order = KeptOrder(oldIndex, k, key);
        std::vector<TreeEntry> entries;
        entries.reserve(live.size());
        for (const LiveRecord& record : live) entries.push_back({record.keys[i], record.address});
        std::sort(entries.begin(), entries.end(),
                  [&key](const auto& a, const auto& b) { return key.Compare(a.key, b.key) < 0; });
        TreeBuilder builder(image, order, key.StoredLength());
        int32_t root = 0;
        if (const int error = builder.Build(entries, root)) return error;
        uint8_t* block = image.data() + index::kBlockSize * i;
        PutInt32(block + index::kPagesInUse, builder.Pages());
        PutInt32(block + index::kKeyCount, static_cast<int32_t>(live.size()));
        PutInt32(block + index::kRoot, root);
        IndexFile::DescribeIndex(block, key, order);
    }
    PutInt32(image.data() + index::kEndOfFile, static_cast<int32_t>(image.size()));
    return kNoError;
}

int Repair(const std::string& baseName, RepairReport& report, const RecordCheck& check) {
    report = RepairReport{};
    const FileSetNames names(baseName);
    if (!FileExists(names.Path(".st"))) return kNoSuchFile;
    if (!FileExists(names.Path(".mp"))) return kMapperOpenFailed;
    if (!FileExists(names.Path(".nx"))) return kIndexFileMissing;
    FileImages images;
    if (const int error = ReadImage(names.Path(".st"), images.store)) return error;
    if (const int error = ReadImage(names.Path(".mp"), images.mapper)) return error;
    if (const int error = ReadImage(names.Path(".nx"), images.index)) return error;
    if (const int error = CopyBeside(baseName, images, report.copyBase)) return error;
    // A journal beside them holds records of the files as they were: played back over the
    // rebuilt ones, even half rebuilt, it would take them apart.
    const std::string journal = names.Path(".jn");
    if (!RemoveFile(journal) || !SyncFolderOf(journal)) return kCloseFailed;

    SlotGeometry geometry;
    std::vector<KeyDefinition> keys;
    if (const int error = ReadStoreHeader(images.store, geometry, keys)) return error;

    // Entries as far as the mapper file holds them, whatever its header says.
    const int64_t firstEntry = mapper::kFreeSlotHeads + 4 * int64_t{geometry.ClassCount()};
    const int64_t entryBytes = static_cast<int64_t>(images.mapper.size()) - firstEntry;
    const auto highest =
        static_cast<int32_t>(std::clamp<int64_t>(entryBytes / mapper::kEntrySize, 0, INT32_MAX));
    RecordCollector collector(images.store, geometry, keys, check);
    for (int32_t address = 1; address <= highest; ++address) {
        const uint8_t* entry =
            images.mapper.data() + firstEntry + int64_t{address - 1} * mapper::kEntrySize;
        collector.Offer(address, GetInt32(entry), GetInt16(entry + 4));
    }
    const std::vector<LiveRecord> live = collector.Resolve();
    report.recordsKept = static_cast<int32_t>(live.size());
    report.recordsDropped = collector.Claims() - report.recordsKept;

    int32_t lastSerial = entryBytes >= 0 ? GetInt32(images.mapper.data() + mapper::kLastSerial) : 0;
    for (const LiveRecord& record : live) lastSerial = std::max(lastSerial, record.serial);

    const StoreLayout layout = WalkStore(images.store, geometry, live);
    Bytes mapperHeader(static_cast<size_t>(firstEntry), 0);
    PutInt32(mapperHeader.data() + mapper::kStoreEnd, layout.end);
    if (const int error = WriteFreeSlots(names.Path(".st"), geometry, layout, mapperHeader)) {
        return error;
    }
    const Bytes mapper =
        BuildMapper(geometry, live, highest, std::max(lastSerial, 0), std::move(mapperHeader));
    if (const int error = RewriteInPlace(names.Path(".mp"), mapper)) return error;

    Bytes index;
    if (const int error = BuildIndexFile(images.index, keys, live, index)) return error;
    return RewriteInPlace(names.Path(".nx"), index);
}

}  // namespace

int RepairFileSet(const std::string& baseName, RepairReport& report, const RecordCheck& check) {
    try {
        const int error = Repair(baseName, report, check);
        if (error != kNoError) Raise(error);
        return error;
    } catch (const std::bad_alloc&) {
        Raise(kOutOfMemory);
        return kOutOfMemory;
    }
}

}  // namespace tunedex::bt3
