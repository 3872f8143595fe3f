#pragma once

// One open file of a file set: whole reads and writes at offsets, the one-byte region lock on
// offset 0 that guards header updates between processes, and the lock held for a whole open.
// Between BeginBatch and the end of a batch, writes are held back and read back from memory,
// so that one operation reaches the disk all at once (see journal.h) or not at all.

#include <cstdint>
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
    bool WriteAt(int64_t offset, const void* data, size_t size);
    // As found when the file was opened, or as the last batch left it.
    int64_t Size() const { return size_; }
    bool Truncate(int64_t size);
    // Takes the length again, after the file was changed through another descriptor.
    bool Refresh();
    // Makes what was written durable; only when something was written since the last call.
    bool Sync();

    // Holds writes in memory until EndBatch; reads see them.
    void BeginBatch();
    bool InBatch() const { return batch_; }
    std::span<const PendingWrite> Pending() const { return {pending_.data(), pendingCount_}; }
    // The file's length once the pending writes are done.
    int64_t PendingSize() const;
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

private:
    int fd_ = -1;
    int64_t size_ = 0;
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    bool readOnly_ = false;
    bool written_ = false;  // since the last Sync
    bool batch_ = false;
    // The first pendingCount_ are the batch's writes; those after keep their buffers for the
    // next batches, so that a batch need not allocate them again.
    std::vector<PendingWrite> pending_;
    size_t pendingCount_ = 0;
};

// Whether anything exists under `path`.
bool FileExists(const std::string& path);

}  // namespace tunedex::bt3
