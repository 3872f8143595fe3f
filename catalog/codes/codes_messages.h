#pragma once

// The codes dialogs' user texts that have no number in the string table.

namespace tunedex {

constexpr const char* kDuplicateCodesText = "No duplicate codes allowed!";
constexpr const char* kChangingCodeText = "Changing code '%c' to '%c'...";
constexpr int kNoneString = 52;  // "none", shown as "<none>"

}  // namespace tunedex
