#include "catalog/isam/journal.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <numeric>
#include <span>
#include <vector>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/byte_words.h"
#include "catalog/isam/fault_injection.h"

namespace tunedex::bt3 {
namespace {

using Region = Journal::Region;
using Entry = Journal::Entry;

constexpr int32_t kMagic = 0x314E4A54;  // "TJN1"
constexpr int kCountAt = 4;
constexpr int kSizesAt = 8;
constexpr int kPayloadLengthAt = 32;
constexpr int kChecksumAt = 36;
constexpr int kInodesAt = 44;  // of the three files: a journal of other files is not played
constexpr int kHeaderLength = 68;
constexpr int kEntryHeaderLength = 1 + 8 + 4;
// Far more than one operation ever overwrites; a longer file is not ours.
constexpr int64_t kLargestJournal = int64_t{1} << 28;
// Data first, the mapper that points at it next, the indexes last.
constexpr int kWriteOrder[] = {2, 1, 0};

void PutInt64(uint8_t* at, int64_t value) {
    PutInt32(at, static_cast<int32_t>(value & 0xFFFFFFFF));
    PutInt32(at + 4, static_cast<int32_t>(value >> 32));
}

int64_t GetInt64(const uint8_t* at) {
    return static_cast<int64_t>(static_cast<uint32_t>(GetInt32(at))) |
           static_cast<int64_t>(GetInt32(at + 4)) << 32;
}

// Tells a whole journal from a torn or foreign one; eight bytes a step, as it runs on every
// change. The checksum's own field counts as zero.
uint64_t Checksum(const uint8_t* blob, size_t size) {
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    };
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, blob + at, 8);
        if (at + 8 > kChecksumAt && at < kHeaderLength) {
            for (size_t i = 0; i < 8; ++i) {
                if (at + i >= kChecksumAt && at + i < kHeaderLength) {
                    reinterpret_cast<uint8_t*>(&word)[i] = 0;
                }
            }
        }
        mix(word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, blob + at, size - at);
    mix(tail ^ size);
    return hash;
}

// The pending writes of a file as non-overlapping regions with their final bytes. A write
// that meets no other is a region as it stands; writes that meet are copied together into a
// buffer of `merged`, whose buffers stay where they are as it grows.
void MergedWrites(std::span<const PendingWrite> pending, std::vector<size_t>& order,
                  std::deque<std::vector<uint8_t>>& merged, std::vector<Region>& regions) {
    order.resize(pending.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return pending[a].offset < pending[b].offset; });
    regions.clear();
    for (size_t i = 0; i < order.size();) {
        const size_t first = i;
        const int64_t start = pending[order[i]].offset;
        int64_t end = start;
        for (; i < order.size() && pending[order[i]].offset <= end; ++i) {
            const PendingWrite& write = pending[order[i]];
            end = std::max(end, write.offset + static_cast<int64_t>(write.bytes.size()));
        }
        if (i - first == 1) {
            const std::vector<uint8_t>& bytes = pending[order[first]].bytes;
            regions.push_back(Region{start, bytes.data(), bytes.size()});
            continue;
        }
        std::sort(order.begin() + static_cast<long>(first),
                  order.begin() + static_cast<long>(i));  // later writes win
        std::vector<uint8_t>& bytes = merged.emplace_back(static_cast<size_t>(end - start));
        for (size_t m = first; m < i; ++m) {
            const PendingWrite& write = pending[order[m]];
            std::copy(write.bytes.begin(), write.bytes.end(),
                      bytes.begin() + (write.offset - start));
        }
        regions.push_back(Region{start, bytes.data(), bytes.size()});
    }
}

// Unchanged bytes between two changes that are worth a write call of their own: a call costs
// more than copying a few kilobytes along with the changes.
constexpr int64_t kSplitGap = 512;

// The parts of a region that differ from what the disk holds, each with the disk's bytes,
// which are read into `old` (as long as the region); bytes past the disk's end are all
// written and need no old bytes to undo. The parts and entries point into the region's bytes
// and `old`. False on a read error.
bool ChangedParts(const DiskFile& file, int f, const Region& region, uint8_t* old,
                  std::vector<Region>& parts, std::vector<Entry>& entries) {
    const auto length = static_cast<int64_t>(region.size);
    const int64_t onDisk = std::clamp<int64_t>(file.Size() - region.offset, 0, length);
    if (onDisk > 0 && !file.ReadDiskAt(region.offset, old, static_cast<size_t>(onDisk))) {
        return false;
    }
    auto keep = [&](int64_t from, int64_t to) {
        parts.push_back(
            Region{region.offset + from, region.bytes + from, static_cast<size_t>(to - from)});
        const int64_t oldTo = std::min(to, onDisk);
        if (oldTo > from) {
            entries.push_back(
                Entry{f, region.offset + from, old + from, static_cast<size_t>(oldTo - from)});
        }
    };
    const uint8_t* now = region.bytes;
    // The first byte from `at` on that differs, or onDisk; equal words go by whole.
    auto nextChange = [&](int64_t at) {
        while (at + 8 <= onDisk && WordAt(old + at) == WordAt(now + at)) at += 8;
        while (at < onDisk && old[at] == now[at]) ++at;
        return at;
    };
    // The first byte from `at` on that is equal, or onDisk; words that differ in every byte
    // go by whole.
    auto changeEnd = [&](int64_t at) {
        while (at + 8 <= onDisk && !HoldsZeroByte(WordAt(old + at) ^ WordAt(now + at))) at += 8;
        while (at < onDisk && old[at] != now[at]) ++at;
        return at;
    };
    for (int64_t at = nextChange(0); at < onDisk;) {
        const int64_t from = at;
        int64_t to = changeEnd(at);
        for (at = nextChange(to); at < onDisk && at - to < kSplitGap; at = nextChange(to)) {
            to = changeEnd(at);
        }
        // Close to the disk's end, the part runs on into the new bytes after it.
        if (at == onDisk && length > onDisk && onDisk - to < kSplitGap) {
            keep(from, length);
            return true;
        }
        keep(from, to);
    }
    if (length > onDisk) keep(onDisk, length);
    return true;
}

uint64_t InodeOf(const DiskFile& file) {
    uint64_t device = 0, inode = 0;
    file.Identity(device, inode);
    return inode;
}

void Encode(const std::vector<Entry>& entries, const int64_t (&sizes)[3], const FileSetFiles& files,
            std::vector<uint8_t>& blob) {
    size_t length = kHeaderLength;
    for (const Entry& entry : entries) length += kEntryHeaderLength + entry.size;
    blob.assign(length, 0);
    PutInt32(blob.data(), kMagic);
    PutInt32(blob.data() + kCountAt, static_cast<int32_t>(entries.size()));
    for (int f = 0; f < 3; ++f) {
        PutInt64(blob.data() + kSizesAt + 8 * f, sizes[f]);
        PutInt64(blob.data() + kInodesAt + 8 * f, static_cast<int64_t>(InodeOf(*files[f])));
    }
    PutInt32(blob.data() + kPayloadLengthAt, static_cast<int32_t>(length - kHeaderLength));
    uint8_t* at = blob.data() + kHeaderLength;
    for (const Entry& entry : entries) {
        at[0] = static_cast<uint8_t>(entry.file);
        PutInt64(at + 1, entry.offset);
        PutInt32(at + 9, static_cast<int32_t>(entry.size));
        std::copy(entry.old, entry.old + entry.size, at + kEntryHeaderLength);
        at += kEntryHeaderLength + entry.size;
    }
    PutInt64(blob.data() + kChecksumAt, static_cast<int64_t>(Checksum(blob.data(), length)));
}

// False when the blob is not a whole journal (torn, cleared or foreign). The entries point
// into `blob`.
bool Decode(const std::vector<uint8_t>& blob, const FileSetFiles& files,
            std::vector<Entry>& entries, int64_t (&sizes)[3]) {
    if (blob.size() < kHeaderLength || GetInt32(blob.data()) != kMagic) return false;
    const int32_t payload = GetInt32(blob.data() + kPayloadLengthAt);
    if (payload < 0 || payload > static_cast<int64_t>(blob.size()) - kHeaderLength) return false;
    const uint8_t* whole = blob.data();
    const size_t wholeSize = kHeaderLength + static_cast<size_t>(payload);
    if (static_cast<uint64_t>(GetInt64(whole + kChecksumAt)) != Checksum(whole, wholeSize)) {
        return false;
    }
    for (int f = 0; f < 3; ++f) {
        sizes[f] = GetInt64(whole + kSizesAt + 8 * f);
        if (static_cast<uint64_t>(GetInt64(whole + kInodesAt + 8 * f)) != InodeOf(*files[f])) {
            return false;
        }
    }
    const int32_t count = GetInt32(whole + kCountAt);
    size_t at = kHeaderLength;
    for (int32_t i = 0; i < count; ++i) {
        if (at + kEntryHeaderLength > wholeSize) return false;
        Entry entry;
        entry.file = whole[at];
        entry.offset = GetInt64(whole + at + 1);
        const int32_t length = GetInt32(whole + at + 9);
        at += kEntryHeaderLength;
        if (entry.file > 2 || entry.offset < 0 || length < 0 ||
            static_cast<size_t>(length) > wholeSize - at) {
            return false;
        }
        entry.old = whole + at;
        entry.size = static_cast<size_t>(length);
        at += entry.size;
        entries.push_back(entry);
    }
    return true;
}

// Puts the old bytes back and cuts the files to their old lengths.
bool Undo(const FileSetFiles& files, const std::vector<Entry>& entries, const int64_t (&sizes)[3]) {
    bool done = true;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        done = files[entry->file]->WriteDiskAt(entry->offset, entry->old, entry->size) && done;
    }
    for (int f = 0; f < 3; ++f) {
        if (files[f]->Size() != sizes[f]) done = files[f]->Truncate(sizes[f]) && done;
    }
    return done;
}

// Ends the files' batches when a commit returns: what it writes points into them.
class BatchesEnd {
public:
    explicit BatchesEnd(const FileSetFiles& files) : files_(files) {}
    ~BatchesEnd() {
        for (DiskFile* file : files_) file->EndBatch();
    }
    BatchesEnd(const BatchesEnd&) = delete;
    BatchesEnd& operator=(const BatchesEnd&) = delete;

private:
    const FileSetFiles& files_;
};

}  // namespace

int Journal::Commit(const FileSetFiles& files, bool& undoFailed) {
    undoFailed = false;
    const BatchesEnd batchesEnd(files);
    std::deque<std::vector<uint8_t>> merged;
    size_t length = 0;
    for (int f = 0; f < 3; ++f) {
        MergedWrites(files[f]->Pending(), order_, merged, regions_[f]);
        for (const Region& region : regions_[f]) length += region.size;
    }
    // Sized once, as the entries point into it.
    old_.resize(length);
    uint8_t* old = old_.data();
    entries_.clear();
    int64_t sizes[3];
    bool anything = false;
    for (int f = 0; f < 3; ++f) {
        sizes[f] = files[f]->Size();
        parts_[f].clear();
        for (const Region& region : regions_[f]) {
            if (!ChangedParts(*files[f], f, region, old, parts_[f], entries_)) return kDiskRead;
            old += region.size;
        }
        anything = anything || !parts_[f].empty();
    }
    if (!anything) return kNoError;

    if (!file_.IsOpen() && !file_.Open(path_, true) && !file_.Open(path_, false)) {
        return kCreateFailed;
    }
    Encode(entries_, sizes, files, blob_);
    if (!file_.WriteDiskAt(0, blob_.data(), blob_.size())) return kDiskWrite;
    for (const int f : kWriteOrder) {
        for (const Region& part : parts_[f]) {
            if (files[f]->WriteDiskAt(part.offset, part.bytes, part.size)) continue;
            if (Undo(files, entries_, sizes)) {
                const uint8_t cleared[4] = {};
                file_.WriteDiskAt(0, cleared, sizeof cleared);
            } else {
                undoFailed = true;
            }
            return kDiskWrite;
        }
    }
    const uint8_t cleared[4] = {};
    if (!file_.WriteDiskAt(0, cleared, sizeof cleared)) {
        // The next opener would take the operation back: it has not happened.
        undoFailed = true;
        return kDiskWrite;
    }
    return kNoError;
}

int Journal::Remove() {
    if (!file_.IsOpen()) return kNoError;
    file_.Close();
    if (faults::ReachesDisk() && ::unlink(path_.c_str()) != 0) return kCloseFailed;
    return kNoError;
}

int Journal::Recover(const std::string& baseName, const FileSetFiles& files, bool& undone) {
    undone = false;
    const std::string path = PathFor(baseName);
    if (!FileExists(path)) return kNoError;
    DiskFile journal;
    if (!journal.Open(path, false)) return kStoreCorrupt;
    if (journal.Size() > kLargestJournal) return kStoreCorrupt;
    std::vector<uint8_t> blob(static_cast<size_t>(journal.Size()));
    if (!blob.empty() && !journal.ReadDiskAt(0, blob.data(), blob.size())) return kDiskRead;
    std::vector<Entry> entries;
    int64_t sizes[3];
    if (Decode(blob, files, entries, sizes)) {
        if (!Undo(files, entries, sizes)) return kDiskWrite;
        for (DiskFile* file : files) {
            if (!file->Sync()) return kDiskWrite;
        }
        undone = true;
    }
    journal.Close();
    if (faults::ReachesDisk() && ::unlink(path.c_str()) != 0) return kCloseFailed;
    return kNoError;
}

}  // namespace tunedex::bt3
