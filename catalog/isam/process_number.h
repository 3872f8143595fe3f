#pragma once

// The number with which this process marks the file sets it holds for exclusive use.

#include <cstdint>
#include <string>

namespace tunedex::bt3 {

// Taken once per process from the counter file "proc.id" in the current directory, or in
// `fallbackFolder` when the current directory cannot hold it; the counter is raised for the
// next process. 0 when neither place works.
int16_t ProcessNumber(const std::string& fallbackFolder);

}  // namespace tunedex::bt3
