#pragma once

// Whole files as bytes, for fuzz targets and seed programs.

#include <filesystem>
#include <string>
#include <string_view>

namespace tunedex::fuzzing {

// Empty when the file cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tunedex::fuzzing
