#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tunedex {

// An INI file kept as its lines, so that a write changes only the keys it sets and every other
// section, key, comment and blank line stays as the user left it.
struct IniFile {
    std::vector<std::string> lines;
    bool crlf = false;    // line ends of the file as read; kept on write
    std::string refused;  // why the path was not read ("is a named pipe, ..."); empty when it was
};

// A settings file is a few kilobytes; anything much larger is not one.
constexpr std::uint64_t kLargestIniFile = 1 << 20;

// A missing or unreadable file reads as empty. So does a path that is not a regular file once
// links are followed (a pipe, a device) or a file larger than kLargestIniFile; `refused` then
// says why.
IniFile ReadIniFile(const std::filesystem::path& path);

// The value of `key` in `section` (both compared without case), blanks around it removed.
// The first occurrence counts. Empty optional when the section or key is missing.
std::optional<std::string> GetIniValue(const IniFile& file, const std::string& section,
                                       const std::string& key);

// Replaces the key's line in place, or adds it at the end of its section, or adds the section
// at the end of the file.
void SetIniValue(IniFile& file, const std::string& section, const std::string& key,
                 const std::string& value);

// Writes a temporary file beside the target and renames it over the target, so a crash never
// leaves a half-written file. False when it could not be written, and when something other
// than a regular file stands at the path (nothing is written through a link to a device).
bool WriteIniFile(const IniFile& file, const std::filesystem::path& path);

}  // namespace tunedex
