#pragma once

// One open file of a file set: whole reads and writes at offsets, the one-byte region lock on
// offset 0 that guards header updates between processes, and the lock held for a whole open.
// Between BeginBatch and the end of a batch, writes are held back and read back from memory,
// so that the operations of a batch reach the disk all at once (see journal.h) or not at all.
// A batch can hold several operations: the writes since the last Mark can be taken back alone.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tunedex::bt3 {

struct PendingWrite {
    int64_t offset = 0;
    std::vector<uint8_t> bytes;
};

class DiskFile {
public:
    DiskFile() = default;
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;
    ~DiskFile() { Close(); }

    // Opens an existing regular file, for reading and writing unless `readOnly`; `create`
    // makes a new one instead and fails when it exists. False with errno set on failure.
    bool Open(const std::string& path, bool create, bool readOnly = false);
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }

    bool ReadAt(int64_t offset, void* data, size_t size) const;
    // As ReadAt where the bytes are in the kernel's page cache; where they are not yet, false
    // at once instead of waiting for the disk (also on any failure), so that the caller can ask
    // for them with WillNeed and read them with ReadAt later, together with others.
    bool ReadIfCachedAt(int64_t offset, void* data, size_t size) const;
    // Asks the kernel to start reading [offset, offset + size) into its page cache; does not wait.
    void WillNeed(int64_t offset, int64_t size) const;
    bool WriteAt(int64_t offset, const void* data, size_t size);
    // As found when the file was opened, or as the last batch left it.
    int64_t Size() const { return size_; }
    bool Truncate(int64_t size);
    // Takes the length again, after the file was changed through another descriptor.
    bool Refresh();
    // Makes what was written durable; only when something was written since the last call.
    bool Sync();
    // The file may hold writes of an earlier open that are not durable yet: the next Sync
    // makes them so.
    void MarkUnsynced() { written_ = true; }

    // Holds writes in memory until EndBatch; reads see them. Within a batch, nothing.
    void BeginBatch();
    bool InBatch() const { return batch_; }
    std::span<const PendingWrite> Pending() const { return {pending_.data(), pendingCount_}; }
    // The file's length once the pending writes are done.
    int64_t PendingSize() const { return batch_ ? pendingSize_ : size_; }
    // Reads see the file cut to `size` (a reader's view of a change taken back in memory).
    void CutView(int64_t size);
    // The writes from here on can be taken back by RollBack, those before stay pending.
    void Mark();
    void RollBack();
    // Leaves batch mode, dropping what is pending.
    void EndBatch();
    // Reads the bytes as the disk holds them, pending writes aside.
    bool ReadDiskAt(int64_t offset, void* data, size_t size) const;
    // Writes to the disk at once, batch or not.
    bool WriteDiskAt(int64_t offset, const void* data, size_t size);

    // Up to ten attempts, a short pause between them.
    bool LockHeader() const;
    bool UnlockHeader() const;

    // The lock an open holds on the index file from open to close: write for exclusive use,
    // read otherwise. It belongs to this open file alone (not to the process), so a second
    // handle or another process cannot take it, and it goes when the process dies. Retries
    // for about a second; false when another open still holds it.
    bool HoldOpenLock(bool exclusive) const;

    // Identity of the file on its device, to tell two paths to the same file set apart.
    void Identity(uint64_t& device, uint64_t& inode) const {
        device = device_;
        inode = inode_;
    }
    const std::string& Path() const { return path_; }

private:
    // ReadAt, with the disk's part read without waiting when `dontWait`.
    bool Read(int64_t offset, void* data, size_t size, bool dontWait) const;
    // The pending writes that overlap [offset, end), in the order they were made.
    void Overlapping(int64_t offset, int64_t end) const;

    int fd_ = -1;
    std::string path_;
    int64_t size_ = 0;
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    bool readOnly_ = false;
    mutable bool readsWithoutWaiting_ = true;  // the file system supports RWF_NOWAIT
    bool written_ = false;  // since the last Sync
    bool batch_ = false;
    // The first pendingCount_ are the batch's writes; those after keep their buffers for the
    // next batches, so that a batch need not allocate them again.
    std::vector<PendingWrite> pending_;
    size_t pendingCount_ = 0;
    int64_t pendingSize_ = 0;
    // Where each pending write starts, to find those a read or write meets.
    std::multimap<int64_t, size_t> starts_;
    size_t longest_ = 0;  // no pending write is longer
    mutable std::vector<size_t> overlapping_;
    // The writes from `mark_` on belong to the operation that RollBack takes back; so do the
    // bytes it overwrote in earlier writes, kept here (the first `overwrittenCount_`).
    size_t mark_ = 0;
    std::vector<PendingWrite> overwritten_;  // offset: the index of the write
    size_t overwrittenCount_ = 0;
};

// Whether anything exists under `path`.
bool FileExists(const std::string& path);
// Removes a file; true when it is gone (also when it was not there).
bool RemoveFile(const std::string& path);
// Makes the creations and removals of files in the folder of `path` durable.
bool SyncFolderOf(const std::string& path);

}  // namespace tunedex::bt3
