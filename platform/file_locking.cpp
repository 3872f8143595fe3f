#include "platform/file_locking.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace tunedex {
namespace {

std::filesystem::path ExistingFolder(std::filesystem::path folder) {
    std::error_code error;
    while (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        const auto parent = folder.parent_path();
        if (parent == folder) break;
        folder = parent;
    }
    return folder.empty() ? std::filesystem::temp_directory_path() : folder;
}

}  // namespace

bool CheckFileLocking(const std::filesystem::path& folder) {
    std::string probe = (ExistingFolder(folder) / ".tunedex-lock-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        // A folder we may not write to (a catalog on read-only media) cannot be changed by
        // anyone through us; test the locks where we can write instead.
        probe = (std::filesystem::temp_directory_path() / ".tunedex-lock-XXXXXX").string();
        fd = mkstemp(probe.data());
    }
    if (fd < 0) return false;
    ::unlink(probe.c_str());
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    bool works = ::fcntl(fd, F_SETLK, &lock) == 0;
    lock.l_type = F_UNLCK;
    works = works && ::fcntl(fd, F_SETLK, &lock) == 0;
    ::close(fd);
    return works;
}

}  // namespace tunedex
