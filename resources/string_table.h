#pragma once

#include <string>

namespace tunedex {

// The program's numbered user texts. An unknown number gives an empty text.
const char* LoadString(int id);

// printf-style formatting of a string-table text (or any format) into a std::string.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

constexpr int kProgramCaptionString = 700;  // "Tunedex 2.0"

}  // namespace tunedex
