#include "platform/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/windows_1252.h"

namespace tunedex {
namespace {

// Decodes the character at `at` and moves past it; nothing (and one byte on) when the bytes
// there are no well-formed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    ++at;
    if (lead < 0x80) return lead;
    int extra;
    char32_t code;
    char32_t lowest;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, code = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, code = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, code = lead & 0x07u, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(extra);
    return code;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size())
        if (!NextCodePoint(text, at)) return false;
    return true;
}

std::string AsUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Utf8FromWindows1252(text);
}

bool IsStoredAsUtf8(std::string_view stored) {
    const bool multiByte = std::any_of(
        stored.begin(), stored.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return multiByte && IsValidUtf8(stored);
}

std::string StoredTextFromUtf8(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return Windows1252FromUtf8(utf8);
    std::string windows1252;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> code = NextCodePoint(utf8, at);
        const int byte = *code <= 0xFFFF ? Windows1252ByteOf(static_cast<char16_t>(*code)) : -1;
        if (byte < 0) return std::string(utf8);
        windows1252.push_back(static_cast<char>(byte));
    }
    // A Windows-1252 text that would read as UTF-8 keeps its meaning only in UTF-8.
    return IsStoredAsUtf8(windows1252) ? std::string(utf8) : windows1252;
}

std::string Utf8FromStoredText(std::string_view stored) {
    return IsStoredAsUtf8(stored) ? std::string(stored) : Utf8FromWindows1252(stored);
}

std::string CutStoredText(std::string_view stored, std::size_t bytes) {
    if (stored.size() <= bytes) return std::string(stored);
    std::size_t end = bytes;
    if (IsStoredAsUtf8(stored))
        while (end > 0 && IsContinuationByte(stored[end])) --end;
    return std::string(stored.substr(0, end));
}

std::optional<FittedText> FitToStoredLength(std::string_view utf8, std::size_t cursor,
                                            std::size_t bytes) {
    FittedText fitted{std::string(utf8), std::min(cursor, utf8.size())};
    // Every character takes at least one byte, so those past `bytes` go in one step.
    const auto characters = static_cast<std::size_t>(std::count_if(
        fitted.utf8.begin(), fitted.utf8.end(), [](char c) { return !IsContinuationByte(c); }));
    std::size_t surplus = characters > bytes ? characters - bytes : 0;
    std::size_t start = fitted.cursor;
    while (surplus > 0 && start > 0) {
        --start;
        if (!IsContinuationByte(fitted.utf8[start])) --surplus;
    }
    fitted.utf8.erase(start, fitted.cursor - start);
    fitted.cursor = start;
    // The rest one by one: a text moving from Windows-1252 to UTF-8 grows by more than a byte.
    while (StoredTextFromUtf8(fitted.utf8).size() > bytes) {
        if (fitted.cursor == 0) return std::nullopt;
        start = fitted.cursor - 1;
        while (start > 0 && IsContinuationByte(fitted.utf8[start])) --start;
        fitted.utf8.erase(start, fitted.cursor - start);
        fitted.cursor = start;
    }
    return fitted;
}

std::string Windows1252FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<char32_t> code = NextCodePoint(text, at);
        const int byte =
            code && *code <= 0xFFFF ? Windows1252ByteOf(static_cast<char16_t>(*code)) : -1;
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

}  // namespace tunedex
