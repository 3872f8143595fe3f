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

// Beside the header lock on byte 0, so that header updates and whole opens never wait on
// each other.
constexpr off_t kOpenLockByte = 1;
constexpr int kOpenLockAttempts = 50;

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

}  // namespace

bool FileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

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
    return Transfer(static_cast<char*>(data), size, offset,
                    [this](char* at, size_t n, int64_t from) { return ::pread(fd_, at, n, from); });
}

bool DiskFile::WriteAt(int64_t offset, const void* data, size_t size) const {
    // pwrite does not change the bytes; the cast only lets both directions share the loop.
    return Transfer(
        const_cast<char*>(static_cast<const char*>(data)), size, offset,
        [this](char* at, size_t n, int64_t from) { return ::pwrite(fd_, at, n, from); });
}

bool DiskFile::LockHeader() const {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kLockPause);
        if (SetHeaderLock(fd_, F_WRLCK)) return true;
    }
    return false;
}

bool DiskFile::HoldOpenLock(bool exclusive) const {
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kOpenLockByte;
    lock.l_len = 1;
    for (int attempt = 0; attempt < kOpenLockAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kLockPause);
        if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
    }
    return false;
}

bool DiskFile::UnlockHeader() const {
    return SetHeaderLock(fd_, F_UNLCK);
}

}  // namespace tunedex::bt3
