#include "catalog/isam/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace tunedex::bt3 {
namespace {

constexpr int kLockAttempts = 10;
constexpr auto kLockPause = std::chrono::milliseconds(20);

bool SetHeaderLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

}  // namespace

bool DiskFile::Open(const std::string& path, bool create) {
    Close();
    // Not blocking, so that a named pipe in place of a file cannot stall the open.
    const int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT | O_EXCL : 0);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) return false;
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        Close();
        errno = EINVAL;
        return false;
    }
    size_ = status.st_size;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    return true;
}

bool DiskFile::Close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

bool DiskFile::ReadAt(int64_t offset, void* data, size_t size) const {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::pread(fd_, bytes, size, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        offset += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool DiskFile::WriteAt(int64_t offset, const void* data, size_t size) const {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::pwrite(fd_, bytes, size, offset);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        offset += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool DiskFile::LockHeader() const {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kLockPause);
        if (SetHeaderLock(fd_, F_WRLCK)) return true;
    }
    return false;
}

bool DiskFile::UnlockHeader() const {
    return SetHeaderLock(fd_, F_UNLCK);
}

}  // namespace tunedex::bt3
