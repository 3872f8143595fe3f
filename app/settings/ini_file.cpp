#include "app/settings/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/regular_file.h"

namespace tunedex {
namespace {

std::string Trim(const std::string& text) {
    const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isBlank(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
    std::string key;
    std::string value;
};

std::optional<KeyLine> KeyLineOf(const std::string& line) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

struct SectionRange {
    size_t header;  // index of the "[section]" line
    size_t end;     // one past its last line
};

std::optional<SectionRange> FindSection(const IniFile& file, const std::string& section) {
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const auto name = SectionOf(file.lines[i]);
        if (!name || !EqualNoCase(*name, section)) continue;
        size_t end = i + 1;
        while (end < file.lines.size() && !SectionOf(file.lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

}  // namespace

IniFile ReadIniFile(const std::filesystem::path& path) {
    IniFile file;
    const OpenedFile opened = OpenRegularFile(path);
    if (const std::string other = DescribeOtherFileType(opened.type); !other.empty()) {
        file.refused = "is " + other + ", not a regular file";
        return file;
    }
    if (opened.descriptor < 0) return file;
    std::string text;
    ssize_t n = 0;
    char chunk[16384];
    // Read to the end rather than to the size seen at the open: a file that grew is noticed.
    while (text.size() <= kLargestIniFile &&
           (n = ::read(opened.descriptor, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<size_t>(n));
    }
    ::close(opened.descriptor);
    if (text.size() > kLargestIniFile) {
        file.refused = "is larger than " + std::to_string(kLargestIniFile >> 20) + " MB";
        return file;
    }
    if (n < 0) return file;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            file.crlf = true;
            line.pop_back();
        }
        file.lines.push_back(std::move(line));
        at = end + 1;
    }
    return file;
}

std::optional<std::string> GetIniValue(const IniFile& file, const std::string& section,
                                       const std::string& key) {
    const auto range = FindSection(file, section);
    if (!range) return std::nullopt;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        const auto entry = KeyLineOf(file.lines[i]);
        if (entry && EqualNoCase(entry->key, key)) return entry->value;
    }
    return std::nullopt;
}

void SetIniValue(IniFile& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    const std::string newLine = key + "=" + value;
    auto range = FindSection(file, section);
    if (!range) {
        if (!file.lines.empty() && !Trim(file.lines.back()).empty()) file.lines.emplace_back();
        file.lines.push_back("[" + section + "]");
        file.lines.push_back(newLine);
        return;
    }
    size_t insertAt = range->header + 1;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        const auto entry = KeyLineOf(file.lines[i]);
        if (entry && EqualNoCase(entry->key, key)) {
            file.lines[i] = newLine;
            return;
        }
        // New keys go after the section's last non-blank line, before the gap to the next one.
        if (!Trim(file.lines[i]).empty()) insertAt = i + 1;
    }
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
}

bool WriteIniFile(const IniFile& file, const std::filesystem::path& path) {
    const auto type = FileTypeAt(path);
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found)
        return false;
    std::string text;
    const char* eol = file.crlf ? "\r\n" : "\n";
    for (const std::string& line : file.lines) text += line + eol;

    std::string temporary = path.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = true;
    size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) ok = false;
        else written += static_cast<size_t>(n);
    }
    // mkstemp makes the file private; a settings file is readable like any other.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace tunedex
