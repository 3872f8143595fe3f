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
    int64_t Size() const;

    // Up to ten attempts, a short pause between them.
    bool LockHeader() const;
    bool UnlockHeader() const;

    // Identity of the file on its device, to tell two paths to the same file set apart.
    bool Identity(uint64_t& device, uint64_t& inode) const;

private:
    int fd_ = -1;
};

}  // namespace tunedex::bt3
