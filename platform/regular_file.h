#pragma once

// Files the program reads by name — the settings file, CUE sheets and the audio files they
// name — must be regular files: a named pipe can stall the open or the read for good, and a
// device such as /dev/zero never ends.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tunedex {

struct OpenedFile {
    int descriptor = -1;  // open for reading when a regular file was found; the caller closes it
    std::uint64_t bytes = 0;                                             // its size when opened
    std::filesystem::file_type type = std::filesystem::file_type::none;  // what stands at the path
};

// Opens `path` for reading when, once links are followed, it is a regular file. The open does
// not wait (a pipe without a writer would stall it) and the kind is checked again on the open
// descriptor, so a pipe or device put in place in between is refused as well. Otherwise
// `descriptor` is -1 and `type` tells what is there (not_found when nothing is).
OpenedFile OpenRegularFile(const std::filesystem::path& path);

// What stands at `path` once links are followed; not_found when nothing does.
std::filesystem::file_type FileTypeAt(const std::filesystem::path& path);

// What stands there when it is something other than a regular file: "a named pipe", "a device",
// "a folder" or "a socket". Empty for a regular file, for nothing, and for a path that cannot
// be looked at.
std::string DescribeOtherFileType(std::filesystem::file_type type);

}  // namespace tunedex
