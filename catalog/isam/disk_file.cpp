#include "catalog/isam/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "catalog/isam/fair_lock.h"
#include "catalog/isam/fault_injection.h"

namespace tunedex::bt3 {
namespace {

// Short pauses, so that a waiter goes on soon after the lock is let go; the attempts keep the
// longest waits at 0.2 s for the header and 1 s for an open.
constexpr int kLockAttempts = 100;
constexpr auto kLockPause = std::chrono::milliseconds(2);
// The open lock is byte 1, beside the header lock on byte 0, so that header updates and whole
// opens never wait on each other; its waiters queue at byte 2, so a process that reopens at
// once cannot starve them.
constexpr FairLock kOpenLock{1, 2, 500, kLockPause};

bool SetHeaderLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

// Repeats a positioned read or write until all of it is done.
template <class Call>
bool Transfer(char* bytes, size_t size, int64_t offset, Call call) {
    while (size > 0) {
        const ssize_t done = call(bytes, size, offset);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        offset += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

void Observe(faults::DiskChange::Kind kind, const std::string& path, int64_t offset = 0,
             const void* bytes = nullptr, size_t size = 0) {
    faults::DiskChange change;
    change.kind = kind;
    change.path = &path;
    change.offset = offset;
    change.bytes = static_cast<const uint8_t*>(bytes);
    change.size = size;
    faults::Observed(change);
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool RemoveFile(const std::string& path) {
    if (!faults::ReachesDisk()) return true;
    if (::unlink(path.c_str()) != 0) return errno == ENOENT;
    Observe(faults::DiskChange::Kind::kRemove, path);
    return true;
}

bool SyncFolderOf(const std::string& path) {
    if (!faults::ReachesDisk()) return true;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (synced) Observe(faults::DiskChange::Kind::kSyncFolder, path);
    return synced;
}

bool DiskFile::Open(const std::string& path, bool create, bool readOnly) {
    Close();
    // Not blocking, so that a named pipe in place of a file cannot stall the open.
    const int access = readOnly && !create ? O_RDONLY : O_RDWR;
    const int flags = access | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT | O_EXCL : 0);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) return false;
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        Close();
        errno = EINVAL;
        return false;
    }
    readOnly_ = access == O_RDONLY;
    readsWithoutWaiting_ = true;
    path_ = path;
    if (create) Observe(faults::DiskChange::Kind::kCreate, path_);
    size_ = status.st_size;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    return true;
}

bool DiskFile::Close() {
    EndBatch();
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    written_ = false;
    return closed;
}

bool DiskFile::ReadDiskAt(int64_t offset, void* data, size_t size) const {
    return Transfer(static_cast<char*>(data), size, offset,
                    [this](char* at, size_t n, int64_t from) { return ::pread(fd_, at, n, from); });
}

void DiskFile::Overlapping(int64_t offset, int64_t end) const {
    overlapping_.clear();
    const int64_t from = offset - static_cast<int64_t>(longest_);
    for (auto at = starts_.lower_bound(from); at != starts_.end() && at->first < end; ++at) {
        const PendingWrite& write = pending_[at->second];
        if (write.offset + static_cast<int64_t>(write.bytes.size()) > offset) {
            overlapping_.push_back(at->second);
        }
    }
    std::sort(overlapping_.begin(), overlapping_.end());
}

bool DiskFile::ReadAt(int64_t offset, void* data, size_t size) const {
    return Read(offset, data, size, false);
}

bool DiskFile::ReadIfCachedAt(int64_t offset, void* data, size_t size) const {
    return Read(offset, data, size, true);
}

bool DiskFile::Read(int64_t offset, void* data, size_t size, bool dontWait) const {
    const auto readDisk = [&](uint8_t* out, size_t length) {
        if (!dontWait || !readsWithoutWaiting_) return ReadDiskAt(offset, out, length);
        return Transfer(reinterpret_cast<char*>(out), length, offset,
                        [this](char* at, size_t n, int64_t from) {
                            iovec piece{at, n};
                            const ssize_t done = ::preadv2(fd_, &piece, 1, from, RWF_NOWAIT);
                            // Where the file system cannot, every read waits, as ReadAt does.
                            if (done < 0 && errno == EOPNOTSUPP) readsWithoutWaiting_ = false;
                            return done;
                        });
    };
    auto* out = static_cast<uint8_t*>(data);
    if (!batch_ || pendingCount_ == 0) return readDisk(out, size);
    const int64_t end = offset + static_cast<int64_t>(size);
    if (offset < 0 || end > PendingSize()) return false;
    // What the disk holds, zeros past its end, then every pending write in order over it.
    const int64_t onDisk = std::clamp<int64_t>(size_ - offset, 0, static_cast<int64_t>(size));
    if (onDisk > 0 && !readDisk(out, static_cast<size_t>(onDisk))) return false;
    std::memset(out + onDisk, 0, size - static_cast<size_t>(onDisk));
    Overlapping(offset, end);
    for (const size_t i : overlapping_) {
        const PendingWrite& write = pending_[i];
        const int64_t from = std::max(offset, write.offset);
        const int64_t to = std::min(end, write.offset + static_cast<int64_t>(write.bytes.size()));
        std::memcpy(out + (from - offset), write.bytes.data() + (from - write.offset),
                    static_cast<size_t>(to - from));
    }
    return true;
}

bool DiskFile::WriteAt(int64_t offset, const void* data, size_t size) {
    if (!batch_) return WriteDiskAt(offset, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    const int64_t end = offset + static_cast<int64_t>(size);
    // A region written again (a header, a page) keeps one place in the batch, unless a later
    // write overlaps it and would then hide the new bytes.
    Overlapping(offset, end);
    if (!overlapping_.empty()) {
        PendingWrite& last = pending_[overlapping_.back()];
        if (last.offset == offset && last.bytes.size() == size) {
            if (overlapping_.back() < mark_) {
                // Kept for RollBack: the write belongs to an operation before the mark.
                if (overwrittenCount_ == overwritten_.size()) overwritten_.emplace_back();
                PendingWrite& kept = overwritten_[overwrittenCount_++];
                kept.offset = static_cast<int64_t>(overlapping_.back());
                kept.bytes = last.bytes;
            }
            std::memcpy(last.bytes.data(), bytes, size);
            return true;
        }
    }
    if (pendingCount_ == pending_.size()) pending_.emplace_back();
    PendingWrite& write = pending_[pendingCount_];
    write.offset = offset;
    write.bytes.assign(bytes, bytes + size);
    starts_.emplace(offset, pendingCount_++);
    longest_ = std::max(longest_, size);
    pendingSize_ = std::max(pendingSize_, end);
    return true;
}

bool DiskFile::WriteDiskAt(int64_t offset, const void* data, size_t size) {
    if (!faults::StepAllowed(faults::Step::kWrite)) return false;
    written_ = true;
    if (!faults::ReachesDisk()) return true;
    // pwrite does not change the bytes; the cast only lets both directions share the loop.
    const bool done =
        Transfer(const_cast<char*>(static_cast<const char*>(data)), size, offset,
                 [this](char* at, size_t n, int64_t from) { return ::pwrite(fd_, at, n, from); });
    if (!done) {
        // A write cut short (a full disk) may still have made the file longer: an undo must
        // know, to cut it back.
        const int error = errno;
        Refresh();
        errno = error;
        return false;
    }
    size_ = std::max(size_, offset + static_cast<int64_t>(size));
    Observe(faults::DiskChange::Kind::kWrite, path_, offset, data, size);
    return true;
}

bool DiskFile::Truncate(int64_t size) {
    if (!faults::StepAllowed(faults::Step::kWrite)) return false;
    written_ = true;
    if (!faults::ReachesDisk()) {
        size_ = size;
        return true;
    }
    if (::ftruncate(fd_, size) != 0) return false;
    size_ = size;
    Observe(faults::DiskChange::Kind::kTruncate, path_, size);
    return true;
}

bool DiskFile::Refresh() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return false;
    size_ = status.st_size;
    return true;
}

bool DiskFile::Sync() {
    if (!written_) return true;
    if (!faults::ReachesDisk()) return true;
    if (::fdatasync(fd_) != 0) return false;
    written_ = false;
    Observe(faults::DiskChange::Kind::kSync, path_);
    return true;
}

void DiskFile::WillNeed(int64_t offset, int64_t size) const {
    ::posix_fadvise(fd_, offset, size, POSIX_FADV_WILLNEED);
}

void DiskFile::BeginBatch() {
    if (batch_) return;
    batch_ = true;
    pendingCount_ = 0;
    pendingSize_ = size_;
    starts_.clear();
    longest_ = 0;
    Mark();
}

void DiskFile::CutView(int64_t size) {
    size_ = std::min(size_, size);
    pendingSize_ = std::min(pendingSize_, size);
}

void DiskFile::Mark() {
    mark_ = pendingCount_;
    overwrittenCount_ = 0;
}

void DiskFile::RollBack() {
    for (size_t i = overwrittenCount_; i-- > 0;) {
        const PendingWrite& kept = overwritten_[i];
        pending_[static_cast<size_t>(kept.offset)].bytes = kept.bytes;
    }
    for (size_t i = mark_; i < pendingCount_; ++i) {
        auto [from, to] = starts_.equal_range(pending_[i].offset);
        for (; from != to; ++from) {
            if (from->second != i) continue;
            starts_.erase(from);
            break;
        }
    }
    pendingCount_ = mark_;
    pendingSize_ = size_;
    for (const PendingWrite& write : Pending()) {
        pendingSize_ = std::max(pendingSize_, write.offset + static_cast<int64_t>(write.bytes.size()));
    }
    overwrittenCount_ = 0;
}

void DiskFile::EndBatch() {
    batch_ = false;
    pendingCount_ = 0;
    starts_.clear();
    mark_ = 0;
    overwrittenCount_ = 0;
}

bool DiskFile::LockHeader() const {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kLockPause);
        // A reader only waits out a header update; it never writes one.
        if (SetHeaderLock(fd_, readOnly_ ? F_RDLCK : F_WRLCK)) return true;
    }
    return false;
}

bool DiskFile::HoldOpenLock(bool exclusive) const {
    return TakeInTurn(fd_, kOpenLock, exclusive);
}

bool DiskFile::UnlockHeader() const {
    return SetHeaderLock(fd_, F_UNLCK);
}

}  // namespace tunedex::bt3
