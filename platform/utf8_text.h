#pragma once

// UTF-8 texts that come from outside (CUE sheets, CD-Text, web services) and their way into
// the program's Windows-1252 texts.

#include <optional>
#include <string>
#include <string_view>

namespace tunedex {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// A text of unknown encoding as UTF-8: kept when it is valid UTF-8, read as Windows-1252
// otherwise (what older CUE sheets hold).
std::string AsUtf8(std::string_view text);

// The Windows-1252 bytes of a UTF-8 text; a character the code page lacks, or a byte that is
// no UTF-8, becomes '?'.
std::string Windows1252FromUtf8(std::string_view text);

// Stored texts (record fields, settings): Windows-1252 for every text the code page can hold,
// so older programs read them; UTF-8 for one it cannot. A stored text is read as UTF-8 when it
// is valid UTF-8 holding a multi-byte sequence, as Windows-1252 otherwise.
bool IsStoredAsUtf8(std::string_view stored);
std::string StoredTextFromUtf8(std::string_view utf8);
std::string Utf8FromStoredText(std::string_view stored);
// At most `bytes` bytes of a stored text; one stored as UTF-8 is cut only between characters.
std::string CutStoredText(std::string_view stored, std::size_t bytes);

// An edit's UTF-8 text held to at most `bytes` bytes of its stored form: the characters just
// before `cursor` (a byte offset: the end of what was typed or pasted) go until it fits, and
// the cursor moves back with them. Nothing when even the text before the cursor is too long.
struct FittedText {
    std::string utf8;
    std::size_t cursor = 0;
};
std::optional<FittedText> FitToStoredLength(std::string_view utf8, std::size_t cursor,
                                            std::size_t bytes);

}  // namespace tunedex
