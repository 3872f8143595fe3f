#pragma once

// The categories dialogs' user texts that have no number in the string table.

namespace tunedex {

constexpr const char* kCategoryExistsText = "Category already exists!";
constexpr const char* kCategoryNameMissingText = "Please enter a name.";

}  // namespace tunedex
