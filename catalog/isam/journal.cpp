#include "catalog/isam/journal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <numeric>
#include <span>
#include <vector>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/byte_words.h"
#include "catalog/isam/file_layout.h"
#include "catalog/isam/fault_injection.h"

namespace tunedex::bt3 {
namespace {

using Region = Journal::Region;
using Entry = Journal::Entry;

// A record of this build's redo journal; a whole journal of the older build ("TJN2") is one
// record of the same layout with the old bytes and no sequence number.
constexpr int32_t kRedoMagic = 0x33524A54;  // "TJR3"
constexpr int32_t kUndoMagic = 0x324E4A54;  // "TJN2"
constexpr int kCountAt = 4;
constexpr int kSizesAt = 8;
constexpr int kPayloadLengthAt = 32;
constexpr int kChecksumAt = 36;
// Hashes of the files' first bytes: before the change in the older build's journal, as the
// commit leaves them in a record. What a copy keeps (lengths and bytes, unlike inode numbers)
// tells a journal of these files from one of other files.
constexpr int kHeadsAt = 44;
constexpr int kUndoHeaderLength = 68;
// The records follow one another without a gap: a record left from before a checkpoint is
// not the next one.
constexpr int kSequenceAt = 68;
// The files' lengths before the commit: those before the first record are what the last
// checkpoint left, which the files can only have grown from.
constexpr int kOldSizesAt = 72;
constexpr int kRedoHeaderLength = 96;
constexpr int64_t kHeadLength = 4096;
constexpr int kEntryHeaderLength = 1 + 8 + 4;
// Far more than the journal ever holds between checkpoints; a longer file is not ours.
constexpr int64_t kLargestJournal = int64_t{1} << 30;
// Data first, the mapper that points at it next, the indexes last.
constexpr int kWriteOrder[] = {2, 1, 0};

int64_t& CheckpointBytes() {
    static int64_t bytes = Journal::kCheckpointBytes;
    return bytes;
}

void PutInt64(uint8_t* at, int64_t value) {
    PutInt32(at, static_cast<int32_t>(value & 0xFFFFFFFF));
    PutInt32(at + 4, static_cast<int32_t>(value >> 32));
}

int64_t GetInt64(const uint8_t* at) {
    return static_cast<int64_t>(static_cast<uint32_t>(GetInt32(at))) |
           static_cast<int64_t>(GetInt32(at + 4)) << 32;
}

// Eight bytes a step, as it runs on every change.
uint64_t Hash(const uint8_t* bytes, size_t size) {
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    };
    size_t at = 0;
    for (; at + 8 <= size; at += 8) mix(WordAt(bytes + at));
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + at, size - at);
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

// The fields of the index file's and the mapper's headers that opens and closes write outside
// any commit, so that a power loss may have kept or lost them: they take no part in the hash
// and are never played back.
struct MarkField {
    int file;
    int offset;
    int size;
};
constexpr MarkField kMarkFields[] = {{0, index::kState, 2},
                                     {0, index::kChangeCounter, 2},
                                     {0, index::kOpenCount, 4},
                                     {1, mapper::kState, 2},
                                     {1, mapper::kOpenCount, 4}};

// The hash of file f's first bytes (up to its length then), marks aside.
uint64_t HeadHash(int f, std::vector<uint8_t>& head) {
    for (const MarkField& field : kMarkFields) {
        if (field.file != f || field.offset + field.size > static_cast<int>(head.size())) continue;
        std::fill_n(head.begin() + field.offset, field.size, 0);
    }
    return Hash(head.data(), head.size());
}

// Calls `use(offset, bytes, size)` for each piece of an entry of file f outside the marks.
template <class Use>
void OutsideMarks(const Entry& entry, Use use) {
    int64_t at = entry.offset;
    const int64_t end = entry.offset + static_cast<int64_t>(entry.size);
    for (const MarkField& field : kMarkFields) {  // in order of offset within a file
        if (field.file != entry.file || field.offset + field.size <= at) continue;
        if (field.offset >= end) break;
        if (field.offset > at) {
            use(at, entry.bytes + (at - entry.offset), static_cast<size_t>(field.offset - at));
        }
        at = field.offset + field.size;
    }
    if (at < end) use(at, entry.bytes + (at - entry.offset), static_cast<size_t>(end - at));
}

// Puts the entries of file f into its first `length` bytes: a redo journal's in order, marks
// aside; an older build's old bytes last entry first.
void PutEntries(uint8_t* bytes, int64_t length, int f, const LeftJournal& journal) {
    auto put = [&](int64_t offset, const uint8_t* from, size_t size) {
        if (offset >= length) return;
        std::memcpy(bytes + offset, from,
                    static_cast<size_t>(std::min<int64_t>(length - offset, static_cast<int64_t>(size))));
    };
    if (journal.undo) {
        for (auto entry = journal.entries.rbegin(); entry != journal.entries.rend(); ++entry) {
            if (entry->file == f) put(entry->offset, entry->bytes, entry->size);
        }
        return;
    }
    for (const Entry& entry : journal.entries) {
        if (entry.file == f) OutsideMarks(entry, put);
    }
}

bool ReadHead(const DiskFile& file, std::vector<uint8_t>& head) {
    head.resize(static_cast<size_t>(std::min(file.Size(), kHeadLength)));
    return head.empty() || file.ReadDiskAt(0, head.data(), head.size());
}

// A record of `parts` (their new bytes) after `sequence`.
void Encode(const std::vector<Journal::Region> (&parts)[3], const int64_t (&oldSizes)[3],
            const int64_t (&sizes)[3], const uint64_t (&heads)[3], uint32_t sequence,
            std::vector<uint8_t>& blob) {
    size_t length = kRedoHeaderLength;
    int32_t count = 0;
    for (const auto& file : parts) {
        for (const Region& part : file) length += kEntryHeaderLength + part.size;
        count += static_cast<int32_t>(file.size());
    }
    blob.assign(length, 0);
    PutInt32(blob.data(), kRedoMagic);
    PutInt32(blob.data() + kCountAt, count);
    for (int f = 0; f < 3; ++f) {
        PutInt64(blob.data() + kSizesAt + 8 * f, sizes[f]);
        PutInt64(blob.data() + kHeadsAt + 8 * f, static_cast<int64_t>(heads[f]));
        PutInt64(blob.data() + kOldSizesAt + 8 * f, oldSizes[f]);
    }
    PutInt32(blob.data() + kPayloadLengthAt, static_cast<int32_t>(length - kRedoHeaderLength));
    PutInt32(blob.data() + kSequenceAt, static_cast<int32_t>(sequence));
    uint8_t* at = blob.data() + kRedoHeaderLength;
    for (int f = 0; f < 3; ++f) {
        for (const Region& part : parts[f]) {
            at[0] = static_cast<uint8_t>(f);
            PutInt64(at + 1, part.offset);
            PutInt32(at + 9, static_cast<int32_t>(part.size));
            std::copy(part.bytes, part.bytes + part.size, at + kEntryHeaderLength);
            at += kEntryHeaderLength + part.size;
        }
    }
    PutInt64(blob.data() + kChecksumAt, static_cast<int64_t>(Hash(blob.data(), length)));
}

// The length of the whole record of kind `magic` at `whole` (at most `available` bytes), or 0
// when there is none there (torn, cleared or foreign). Its entries join `entries`, pointing
// into it, and its lengths and hashes replace `sizes` and `heads`.
size_t Decode(uint8_t* whole, size_t available, int32_t magic, std::vector<Entry>& entries,
              int64_t (&sizes)[3], uint64_t (&heads)[3]) {
    const size_t headerLength = magic == kRedoMagic ? kRedoHeaderLength : kUndoHeaderLength;
    if (available < headerLength || GetInt32(whole) != magic) return 0;
    const int32_t payload = GetInt32(whole + kPayloadLengthAt);
    if (payload < 0 || static_cast<size_t>(payload) > available - headerLength) return 0;
    const size_t wholeSize = headerLength + static_cast<size_t>(payload);
    // The checksum was made with its own field zero.
    const auto checksum = static_cast<uint64_t>(GetInt64(whole + kChecksumAt));
    PutInt64(whole + kChecksumAt, 0);
    const bool intact = checksum == Hash(whole, wholeSize);
    PutInt64(whole + kChecksumAt, static_cast<int64_t>(checksum));
    if (!intact) return 0;
    // The files' offsets are 32-bit: a longer length is not ours.
    int64_t lengths[3];
    for (int f = 0; f < 3; ++f) {
        lengths[f] = GetInt64(whole + kSizesAt + 8 * f);
        if (lengths[f] < 0 || lengths[f] > INT32_MAX) return 0;
    }
    const size_t firstEntry = entries.size();
    const int32_t count = GetInt32(whole + kCountAt);
    size_t at = headerLength;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t length =
            at + kEntryHeaderLength > wholeSize ? -1 : GetInt32(whole + at + 9);
        Entry entry;
        if (length >= 0) {
            entry.file = whole[at];
            entry.offset = GetInt64(whole + at + 1);
            at += kEntryHeaderLength;
        }
        // Within the file as the record has it.
        if (length < 0 || entry.file > 2 || entry.offset < 0 ||
            static_cast<size_t>(length) > wholeSize - at ||
            entry.offset + length > lengths[entry.file]) {
            entries.resize(firstEntry);
            return 0;
        }
        entry.bytes = whole + at;
        entry.size = static_cast<size_t>(length);
        at += entry.size;
        entries.push_back(entry);
    }
    for (int f = 0; f < 3; ++f) {
        sizes[f] = lengths[f];
        heads[f] = static_cast<uint64_t>(GetInt64(whole + kHeadsAt + 8 * f));
    }
    return wholeSize;
}

// Whether the journal's blob holds a whole journal; the records of a redo journal up to the
// first that is torn or out of sequence.
bool DecodeJournal(LeftJournal& journal) {
    std::vector<uint8_t>& blob = journal.blob;
    journal.entries.clear();
    journal.undo = blob.size() >= 4 && GetInt32(blob.data()) == kUndoMagic;
    if (journal.undo) {
        return Decode(blob.data(), blob.size(), kUndoMagic, journal.entries, journal.sizes,
                      journal.heads) != 0;
    }
    size_t at = 0;
    for (bool first = true; at + kRedoHeaderLength <= blob.size(); first = false) {
        const auto sequence = static_cast<uint32_t>(GetInt32(blob.data() + at + kSequenceAt));
        // A record of before a checkpoint is not the next one.
        if (!first && sequence != journal.lastSequence + 1) break;
        const size_t length = Decode(blob.data() + at, blob.size() - at, kRedoMagic,
                                     journal.entries, journal.sizes, journal.heads);
        if (length == 0) break;
        for (int f = 0; f < 3; ++f) {
            if (first) journal.firstSizes[f] = GetInt64(blob.data() + at + kOldSizesAt + 8 * f);
            journal.largestSizes[f] = std::max(journal.largestSizes[f], journal.sizes[f]);
        }
        journal.lastSequence = sequence;
        at += length;
    }
    journal.wholeLength = static_cast<int64_t>(at);
    return true;
}

// Room for working out what a journal leaves in a file, kept from one file to the next.
struct Replay {
    std::vector<PendingWrite> writes;
    std::vector<size_t> order;
    std::deque<std::vector<uint8_t>> merged;
    std::vector<Region> regions;
    std::vector<uint8_t> old;
    std::vector<Entry> oldEntries;
    std::vector<Region> parts;
};

// The parts of what the journal leaves in file f that differ from what the disk holds: its
// bytes as regions that do not overlap, a later record's winning, marks aside. False on a
// read error.
bool DifferingParts(const LeftJournal& journal, const DiskFile& file, int f, Replay& replay) {
    replay.writes.clear();
    auto add = [&](int64_t offset, const uint8_t* bytes, size_t size) {
        replay.writes.push_back(PendingWrite{offset, std::vector<uint8_t>(bytes, bytes + size)});
    };
    if (journal.undo) {
        for (auto entry = journal.entries.rbegin(); entry != journal.entries.rend(); ++entry) {
            if (entry->file == f) add(entry->offset, entry->bytes, entry->size);
        }
    } else {
        for (const Entry& entry : journal.entries) {
            if (entry.file == f) OutsideMarks(entry, add);
        }
    }
    replay.merged.clear();
    MergedWrites(replay.writes, replay.order, replay.merged, replay.regions);
    size_t length = 0;
    for (const Region& region : replay.regions) length += region.size;
    replay.old.resize(length);
    replay.parts.clear();
    replay.oldEntries.clear();
    uint8_t* old = replay.old.data();
    for (const Region& region : replay.regions) {
        if (!ChangedParts(file, f, region, old, replay.parts, replay.oldEntries)) return false;
        old += region.size;
    }
    return true;
}

// Writes what the journal leaves into the files where it differs and gives them its lengths.
int ApplyOnDisk(const LeftJournal& journal, const FileSetFiles& files, bool& changed) {
    changed = false;
    if (journal.Empty() && !journal.undo) return kNoError;
    Replay replay;
    for (int f = 0; f < 3; ++f) {
        DiskFile& file = *files[f];
        if (!DifferingParts(journal, file, f, replay)) return kDiskRead;
        for (const Region& part : replay.parts) {
            if (!file.WriteDiskAt(part.offset, part.bytes, part.size)) return kDiskWrite;
        }
        changed = changed || !replay.parts.empty() || file.Size() != journal.sizes[f];
        if (file.Size() != journal.sizes[f] && !file.Truncate(journal.sizes[f])) return kDiskWrite;
    }
    return kNoError;
}

bool SyncAll(const FileSetFiles& files) {
    bool synced = true;
    for (DiskFile* file : files) synced = file->Sync() && synced;
    return synced;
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

void Journal::SetCheckpointBytes(int64_t bytes) {
    CheckpointBytes() = bytes;
}

int Journal::Resume(const FileSetFiles& files, bool& undone) {
    undone = false;
    if (!FileExists(path_)) return kNoError;
    LeftJournal journal;
    bool fits = false;
    if (const int error = FindLeftJournal(path_, files, journal, fits)) return error;
    if (!fits || journal.undo) {
        bool replayed = false;
        return Recover(path_, files, undone, replayed);
    }
    // The files may hold bytes of an earlier open that only the journal keeps: a checkpoint
    // syncs them even when this open writes none.
    bool changed = false;
    if (const int error = ApplyOnDisk(journal, files, changed)) return error;
    if (!journal.Empty()) {
        for (DiskFile* file : files) file->MarkUnsynced();
    }
    if (!file_.Open(path_, false)) return kOpenFailed;
    end_ = journal.wholeLength;
    sequence_ = journal.lastSequence + 1;
    // A torn record past the whole ones goes, so that the next one follows them.
    if (file_.Size() != end_ && !file_.Truncate(end_)) return kDiskWrite;
    return kNoError;
}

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
    bool anything = false;
    for (int f = 0; f < 3; ++f) {
        oldSizes_[f] = files[f]->Size();
        parts_[f].clear();
        for (const Region& region : regions_[f]) {
            if (!ChangedParts(*files[f], f, region, old, parts_[f], entries_)) return kDiskRead;
            old += region.size;
        }
        anything = anything || !parts_[f].empty();
    }
    if (!anything) return kNoError;
    int64_t sizes[3];
    uint64_t heads[3];
    for (int f = 0; f < 3; ++f) {
        sizes[f] = files[f]->PendingSize();
        head_.resize(static_cast<size_t>(std::min(sizes[f], kHeadLength)));
        if (!head_.empty() && !files[f]->ReadAt(0, head_.data(), head_.size())) return kDiskRead;
        heads[f] = HeadHash(f, head_);
    }

    // The record is on the disk, and the journal's name in the folder, before any byte it
    // holds is written in place: from then on the change lasts.
    if (const int error = Append(sizes, heads)) {
        undoFailed = !TakeBack(files);
        return error;
    }
    bool written = true;
    for (const int f : kWriteOrder) {
        for (const Region& part : parts_[f]) {
            written = written && files[f]->WriteDiskAt(part.offset, part.bytes, part.size);
        }
    }
    if (!written) {
        undoFailed = !TakeBack(files);
        return kDiskWrite;
    }
    end_ += static_cast<int64_t>(blob_.size());
    ++sequence_;
    // A failed checkpoint loses nothing: the journal keeps every record until one succeeds.
    if (end_ > CheckpointBytes()) Checkpoint(files);
    return kNoError;
}

int Journal::Append(const int64_t (&sizes)[3], const uint64_t (&heads)[3]) {
    bool created = false;
    if (!file_.IsOpen()) {
        created = file_.Open(path_, true);
        if (!created && !file_.Open(path_, false)) return kCreateFailed;
        end_ = 0;
    }
    Encode(parts_, oldSizes_, sizes, heads, sequence_, blob_);
    if (!file_.WriteDiskAt(end_, blob_.data(), blob_.size())) return kDiskWrite;
    if (!file_.Sync() || (created && !SyncFolderOf(path_))) return kFsyncFailed;
    return kNoError;
}

// The old bytes go back in place and the record out of the journal, in that order and each
// synced: until the record goes, a power loss plays the change back whole.
bool Journal::TakeBack(const FileSetFiles& files) {
    bool done = true;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        done = files[entry->file]->WriteDiskAt(entry->offset, entry->bytes, entry->size) && done;
    }
    for (int f = 0; f < 3; ++f) {
        if (files[f]->Size() != oldSizes_[f]) done = files[f]->Truncate(oldSizes_[f]) && done;
    }
    done = done && SyncAll(files);
    if (done && file_.IsOpen()) done = file_.Truncate(end_) && file_.Sync();
    takeBackLeft_ = !done;
    return done;
}

int Journal::TakeBackLeft(const FileSetFiles& files) {
    if (!takeBackLeft_) return kNoError;
    return TakeBack(files) ? kNoError : kDiskWrite;
}

// The cut needs no sync of its own: the next record's sync makes it last, and should it be
// lost before, the records left play back over the synced files what they already hold (a
// record left past the next one is out of sequence).
int Journal::Checkpoint(const FileSetFiles& files) {
    if (!file_.IsOpen() || end_ == 0) return kNoError;
    if (!SyncAll(files)) return kFsyncFailed;
    if (!file_.Truncate(0)) return kDiskWrite;
    end_ = 0;
    return kNoError;
}

int Journal::Close(const FileSetFiles& files, bool remove) {
    if (!file_.IsOpen()) return kNoError;
    if (remove) {
        if (const int error = Checkpoint(files)) return error;
        file_.Close();
        return RemoveFile(path_) && SyncFolderOf(path_) ? kNoError : kCloseFailed;
    }
    return file_.Close() ? kNoError : kCloseFailed;
}

bool LeftJournal::Fits(int f, int64_t size, std::vector<uint8_t> head) const {
    if (undo) {
        // The change's old lengths, which the files only grew from.
        if (size < sizes[f] || static_cast<int64_t>(head.size()) < std::min(sizes[f], kHeadLength)) {
            return false;
        }
    } else if (Empty()) {
        return true;
    } else if (size < firstSizes[f] || size > largestSizes[f]) {
        // Shorter than the last checkpoint left it, or longer than any commit made it.
        return false;
    }
    head.resize(static_cast<size_t>(std::min(sizes[f], kHeadLength)), 0);
    PutEntries(head.data(), static_cast<int64_t>(head.size()), f, *this);
    return HeadHash(f, head) == heads[f];
}

void LeftJournal::ApplyInto(int f, std::string& image) const {
    if (undo) {
        image.resize(static_cast<size_t>(std::min<int64_t>(sizes[f], image.size())));
    } else {
        if (Empty()) return;
        for (const Entry& entry : entries) {
            const auto end = static_cast<size_t>(entry.offset) + entry.size;
            if (entry.file == f && end > image.size()) image.resize(end);
        }
    }
    PutEntries(reinterpret_cast<uint8_t*>(image.data()), static_cast<int64_t>(image.size()), f,
               *this);
    if (!undo) image.resize(static_cast<size_t>(sizes[f]));
}

int ReadLeftJournal(const std::string& journalPath, LeftJournal& journal, bool& found) {
    found = false;
    if (!FileExists(journalPath)) return kNoError;
    DiskFile file;
    if (!file.Open(journalPath, false, true)) return kStoreCorrupt;
    if (file.Size() > kLargestJournal) return kStoreCorrupt;
    journal.blob.resize(static_cast<size_t>(file.Size()));
    if (!journal.blob.empty() && !file.ReadDiskAt(0, journal.blob.data(), journal.blob.size())) {
        return kDiskRead;
    }
    found = DecodeJournal(journal);
    return kNoError;
}

int FindLeftJournal(const std::string& journalPath, const FileSetFiles& files,
                    LeftJournal& journal, bool& fits) {
    fits = false;
    bool found = false;
    if (const int error = ReadLeftJournal(journalPath, journal, found)) return error;
    if (!found) return kNoError;
    fits = true;
    // Emptied by a checkpoint, it fits any files: every open would read their heads for nothing.
    if (!journal.undo && journal.Empty()) return kNoError;
    std::vector<uint8_t> head;
    for (int f = 0; f < 3 && fits; ++f) {
        if (!ReadHead(*files[f], head)) return kDiskRead;
        fits = journal.Fits(f, files[f]->Size(), head);
    }
    return kNoError;
}

int ApplyInMemory(const LeftJournal& journal, const FileSetFiles& files, bool& changed) {
    changed = false;
    if (journal.Empty() && !journal.undo) return kNoError;
    Replay replay;
    for (int f = 0; f < 3; ++f) {
        DiskFile& file = *files[f];
        if (!DifferingParts(journal, file, f, replay)) return kDiskRead;
        file.BeginBatch();
        for (const Region& part : replay.parts) file.WriteAt(part.offset, part.bytes, part.size);
        changed = changed || !replay.parts.empty() || file.PendingSize() != journal.sizes[f];
        file.CutView(journal.sizes[f]);
    }
    return kNoError;
}

int Journal::Recover(const std::string& journalPath, const FileSetFiles& files, bool& undone,
                     bool& replayed) {
    undone = replayed = false;
    const std::string& path = journalPath;
    if (!FileExists(path)) return kNoError;
    LeftJournal journal;
    bool fits = false;
    if (const int error = FindLeftJournal(path, files, journal, fits)) return error;
    if (fits && (journal.undo || !journal.Empty())) {
        bool changed = false;
        if (const int error = ApplyOnDisk(journal, files, changed)) return error;
        // Bytes an earlier open wrote in place may not be on the disk yet.
        for (DiskFile* file : files) file->MarkUnsynced();
        if (!SyncAll(files)) return kFsyncFailed;
        undone = journal.undo;
        replayed = !journal.undo && changed;
    }
    // Played back, of other files, torn or cleared: nothing more to do with it.
    if (!RemoveFile(path) || !SyncFolderOf(path)) return kCloseFailed;
    return kNoError;
}

}  // namespace tunedex::bt3
