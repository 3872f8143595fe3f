/*
 * Brings the operating system's page cache into a known state for a list of files, or reports how
 * much of them it holds. The public functions hand EachFile a callback that works on one read-only
 * descriptor, which WithFile opens before the call and closes after it. Files are taken in list
 * order and the first failure ends the walk, so the files before it have already been read, synced
 * or dropped.
 */
#include "bench/isam/page_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tunedex::bench {
namespace {

// Runs `use(fd)` on `path` opened for reading; false when it cannot be opened or use fails.
template <class Use>
bool WithFile(const std::string& path, Use use) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool done = use(fd);
    ::close(fd);
    return done;
}

template <class Use>
bool EachFile(const std::vector<std::string>& paths, Use use) {
    for (const std::string& path : paths)
        if (!WithFile(path, use)) return false;
    return true;
}

}  // namespace

bool WarmPageCache(const std::vector<std::string>& paths) {
    std::vector<char> chunk(1 << 20);
    return EachFile(paths, [&chunk](int fd) {
        ssize_t got = 0;
        // The bytes are thrown away, since reading them is what fills the cache. The loop ends on
        // 0 at the end of the file or on -1 for an error, and the return below tells the two
        // apart.
        while ((got = ::read(fd, chunk.data(), chunk.size())) > 0) {
        }
        return got == 0;
    });
}

bool EvictFromPageCache(const std::vector<std::string>& paths) {
    return EachFile(paths, [](int fd) {
        // The advice does not drop dirty pages, so they are written out first. A length of 0
        // reaches to the end of the file.
        return ::fsync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    });
}

bool SyncToDisk(const std::vector<std::string>& paths) {
    return EachFile(paths, [](int fd) { return ::fsync(fd) == 0; });
}

CacheShare MeasureCacheShare(const std::vector<std::string>& paths) {
    CacheShare share;
    const int64_t page = ::sysconf(_SC_PAGESIZE);
    const bool measured = EachFile(paths, [&](int fd) {
        struct stat status {};
        if (::fstat(fd, &status) != 0) return false;
        share.fileBytes += status.st_size;
        // mmap refuses a length of 0, and an empty file adds nothing to either sum.
        if (status.st_size == 0) return true;
        const size_t length = static_cast<size_t>(status.st_size);
        void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
        if (mapping == MAP_FAILED) return false;
        // mincore fills in one byte per page, a partial last page included: 5000 bytes with
        // 4096-byte pages need 2 entries.
        std::vector<unsigned char> resident((length + static_cast<size_t>(page) - 1) /
                                            static_cast<size_t>(page));
        const bool asked = ::mincore(mapping, length, resident.data()) == 0;
        ::munmap(mapping, length);
        for (unsigned char pageState : resident)
            if (pageState & 1) share.cachedBytes += page;
        return asked;
    });
    // After a failure the sums cover only some of the files, so they are discarded.
    if (!measured) share = {-1, -1};
    return share;
}

}  // namespace tunedex::bench
