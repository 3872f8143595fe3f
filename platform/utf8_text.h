#pragma once

// UTF-8 texts that come from outside (CUE sheets, CD-Text, web services) and their way into
// the program's Windows-1252 texts.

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

}  // namespace tunedex
