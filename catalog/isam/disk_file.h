#pragma once

// One open file of a file set: whole reads and writes at offsets, and the one-byte region
// lock on offset 0 that guards header updates between processes.

#include <cstdint>
#include <string>

namespace tunedex::bt3 {

class DiskFile {
public:
    DiskFile() = default;
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;
    ~DiskFile() { Close(); }

    // Opens an existing regular file for reading and writing; `create` makes a new one
    // instead and fails when it exists. False with errno set on failure.
    bool Open(const std::string& path, bool create);
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }

    bool ReadAt(int64_t offset, void* data, size_t size) const;
    bool WriteAt(int64_t offset, const void* data, size_t size) const;
    // As found when the file was opened.
    int64_t Size() const { return size_; }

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
};

// Whether anything exists under `path`.
bool FileExists(const std::string& path);

}  // namespace tunedex::bt3
