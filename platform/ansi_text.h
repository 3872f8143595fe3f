#pragma once

#include <QString>
#include <string>

namespace tunedex {

// Texts inside the program are Windows-1252 as catalogs store them, or UTF-8 for a text the
// code page cannot hold (platform/utf8_text.h); Qt widgets speak Unicode. These convert at the
// edge.
QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);

}  // namespace tunedex
