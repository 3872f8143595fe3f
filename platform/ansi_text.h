#pragma once

#include <QString>
#include <string>

namespace tunedex {

// Texts inside the program are single-byte Windows-1252, as catalogs store them; Qt widgets
// speak Unicode. These convert at the edge.
QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);

}  // namespace tunedex
