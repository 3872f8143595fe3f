#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tunedex {

// An INI file kept as its lines, so that a write changes only the keys it sets and every other
// section, key, comment and blank line stays as the user left it.
struct IniFile {
    std::vector<std::string> lines;
    bool crlf = false;  // line ends of the file as read; kept on write
};

// A missing or unreadable file reads as empty.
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
// leaves a half-written file. False when it could not be written.
bool WriteIniFile(const IniFile& file, const std::filesystem::path& path);

}  // namespace tunedex
