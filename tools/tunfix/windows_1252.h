#pragma once

// Catalog texts are single-byte Windows-1252; output to a terminal or a JSON reader is UTF-8.

#include <string>
#include <string_view>

namespace tunedex::tunfix {

std::string Utf8FromWindows1252(std::string_view text);

}  // namespace tunedex::tunfix
