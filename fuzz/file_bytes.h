#pragma once

// Whole files as bytes, for fuzz targets and seed programs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tunedex::fuzzing {

// Empty when the file cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// What a seed program does with its one argument, the corpus folder: each seed becomes
// FOLDER/seed-N. Its exit status: 0, or 2 (with a usage line) without exactly one argument.
int WriteSeedCorpus(int argc, char** argv, const std::vector<std::string>& seeds);

}  // namespace tunedex::fuzzing
