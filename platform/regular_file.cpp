#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "resources/string_table.h"

namespace tunedex {
namespace {

using std::filesystem::file_type;

constexpr int kFolderText = 727;     // "a folder"
constexpr int kNamedPipeText = 728;  // "a named pipe"
constexpr int kDeviceText = 729;     // "a device"
constexpr int kSocketText = 799;     // "a socket"

file_type TypeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return file_type::regular;
    if (S_ISDIR(mode)) return file_type::directory;
    if (S_ISFIFO(mode)) return file_type::fifo;
    if (S_ISCHR(mode)) return file_type::character;
    if (S_ISBLK(mode)) return file_type::block;
    if (S_ISSOCK(mode)) return file_type::socket;
    return file_type::unknown;
}

}  // namespace

file_type FileTypeAt(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? file_type::not_found : file_type::unknown;
    }
    return TypeOfMode(status.st_mode);
}

OpenedFile OpenRegularFile(const std::filesystem::path& path) {
    OpenedFile file;
    // Looked at first, so that no device is opened at all: opening one can have effects.
    file.type = FileTypeAt(path);
    if (file.type != file_type::regular) return file;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        file.type = errno == ENOENT ? file_type::not_found : file_type::unknown;
        return file;
    }
    struct stat status {};
    file.type = ::fstat(descriptor, &status) == 0 ? TypeOfMode(status.st_mode) : file_type::unknown;
    if (file.type != file_type::regular) {
        ::close(descriptor);
        return file;
    }
    file.descriptor = descriptor;
    file.bytes = static_cast<std::uint64_t>(status.st_size);
    return file;
}

std::string DescribeOtherFileType(file_type type) {
    switch (type) {
        case file_type::directory: return LoadString(kFolderText);
        case file_type::fifo: return LoadString(kNamedPipeText);
        case file_type::character:
        case file_type::block: return LoadString(kDeviceText);
        case file_type::socket: return LoadString(kSocketText);
        default: return {};
    }
}

}  // namespace tunedex
