#pragma once

#include <cstdint>
#include <string>

namespace tunedex {

// Milliseconds as "mm:ss" (minutes are not cut at 99); a negative time shows as 00:00.
std::string FormatTime(int32_t milliseconds);

}  // namespace tunedex
