#pragma once

// The redo journal that makes each changing operation, or a group of them, all or nothing,
// also when the power goes. The writes are held in the files' batches; committing appends one
// checksummed record to the journal with the bytes that really change (new bytes), the files'
// new lengths and a hash of their first bytes as the commit leaves them, and syncs only that
// (and the folder when the journal is new): from then on the change lasts. The bytes are then
// written in place without a sync. The files are synced and the journal emptied (a
// checkpoint) only when it passes a size bound, before a repair, and at the close of a handle
// that commits in groups; otherwise the journal stays at close and the next opener plays its
// whole records back in order (again and again if need be: a record only sets bytes), which
// ignores a torn last record. A reader plays it back in memory. The fields that opens and
// closes write outside any commit (state words, open counts, owner) are never played back.
// A journal of the older build ("TJN2") held the bytes a change overwrote; one left behind is
// still recognised and its old bytes put back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/isam/disk_file.h"
#include "catalog/isam/file_names.h"

namespace tunedex::bt3 {

// The files of a file set in the order the journal numbers them.
using FileSetFiles = std::array<DiskFile*, 3>;

class Journal {
public:
    // A stretch of a file with its new bytes, which it points at and does not own.
    struct Region {
        int64_t offset = 0;
        const uint8_t* bytes = nullptr;
        size_t size = 0;
    };
    // Bytes of file 0, 1 or 2: the new bytes of a record, or the old bytes of an older
    // build's journal; pointed at as well.
    struct Entry {
        int file = 0;
        int64_t offset = 0;
        const uint8_t* bytes = nullptr;
        size_t size = 0;
    };

    static std::string PathFor(const std::string& baseName) {
        return FileSetPath(baseName, ".jn");
    }

    explicit Journal(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // At a writer's open: plays a journal of these files back in place and goes on appending
    // to it; one of the older build is undone, and one of other files removed. `undone` tells
    // that an older build's change was taken back. 0 or the error number.
    int Resume(const FileSetFiles& files, bool& undone);
    // Writes the pending writes of `files` through the journal and ends their batches.
    // 0 or the error number; `undoFailed` tells that the change, reported failed, could not
    // be taken back yet: TakeBackLeft must be called before the handle goes.
    int Commit(const FileSetFiles& files, bool& undoFailed);
    // Syncs the files and empties the journal; 0 or the error number.
    int Checkpoint(const FileSetFiles& files);
    // Takes back a failed commit that Commit could not; 0 or the error number.
    int TakeBackLeft(const FileSetFiles& files);
    // Closes the journal, which stays for the next open; with `remove`, a checkpoint first
    // and the journal goes.
    int Close(const FileSetFiles& files, bool remove);

    // Plays back (or, for the older build's, undoes) the journal at `journalPath` (BASE.jn in
    // the set's spelling) left beside these files, syncs them and removes the journal. `undone` tells that an older build's change was
    // taken back, `replayed` that committed bytes had not reached the files. 0 or the error
    // number.
    static int Recover(const std::string& journalPath, const FileSetFiles& files, bool& undone,
                       bool& replayed);

    // A checkpoint costs a sync of every file, and every open compares the journal's records
    // with the files: past this length, about a hundred small saves, a commit makes one.
    static constexpr int64_t kCheckpointBytes = 16 * 1024;
    // For tests: another length past which a commit makes a checkpoint.
    static void SetCheckpointBytes(int64_t bytes);

private:
    int Append(const int64_t (&sizes)[3], const uint64_t (&heads)[3]);
    bool TakeBack(const FileSetFiles& files);

    std::string path_;
    DiskFile file_;
    int64_t end_ = 0;        // of the whole records
    uint32_t sequence_ = 0;  // of the next record
    bool takeBackLeft_ = false;
    int64_t oldSizes_[3] = {};
    // Kept from one commit to the next, so that a commit need not allocate them again.
    std::vector<size_t> order_;
    std::vector<Region> regions_[3];
    std::vector<Region> parts_[3];
    std::vector<Entry> entries_;  // the old bytes of the parts, for a take-back
    std::vector<uint8_t> old_;
    std::vector<uint8_t> blob_;
    std::vector<uint8_t> head_;
};

// A journal left beside a file set, as BASE.jn holds it.
struct LeftJournal {
    bool undo = false;  // an older build's, with old bytes
    std::vector<uint8_t> blob;
    std::vector<Journal::Entry> entries;  // point into `blob`; a redo journal's oldest first
    // Undo: the files' lengths and head hashes before the change; redo: after the last record.
    int64_t sizes[3] = {};
    uint64_t heads[3] = {};
    int64_t firstSizes[3] = {};    // redo: the lengths before the first record
    int64_t largestSizes[3] = {};  // redo: the longest any record made the files
    int64_t wholeLength = 0;       // redo: the bytes of the whole records
    uint32_t lastSequence = 0;  // redo: of the last whole record
    bool Empty() const { return entries.empty(); }

    // Whether it was written for file `f` that is now `size` long and starts with `head`
    // (its first min(length, 4096) bytes): true for a copy of the files too.
    bool Fits(int f, int64_t size, std::vector<uint8_t> head) const;
    // An image of file `f` as the journal leaves it.
    void ApplyInto(int f, std::string& image) const;
};

// 0 and `found` when the journal at `journalPath` (BASE.jn in the set's spelling) holds a whole
// journal (a redo journal with no whole record is found, empty); none, a torn or a cleared
// older one: not found.
int ReadLeftJournal(const std::string& journalPath, LeftJournal& journal, bool& found);
// 0 and `fits` when the journal at `journalPath` holds a whole journal of these files.
int FindLeftJournal(const std::string& journalPath, const FileSetFiles& files,
                    LeftJournal& journal, bool& fits);
// Puts the journal's bytes into the files' batches, where they differ from the disk, and cuts
// the views to its lengths: a reader's view. `changed` tells that any byte differed.
int ApplyInMemory(const LeftJournal& journal, const FileSetFiles& files, bool& changed);

}  // namespace tunedex::bt3
