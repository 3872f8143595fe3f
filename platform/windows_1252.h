#pragma once

// Catalog texts are single-byte Windows-1252; widgets speak Unicode, terminals and JSON
// readers UTF-8. One table of the code page for both, without Qt.

#include <string>
#include <string_view>

namespace tunedex {

// The code point of a byte; the five bytes the code page leaves undefined map to themselves.
char16_t CodePointOfWindows1252(unsigned char byte);
// The byte of a code point, or -1 when the code page has none.
int Windows1252ByteOf(char16_t codePoint);

std::string Utf8FromWindows1252(std::string_view text);

}  // namespace tunedex
