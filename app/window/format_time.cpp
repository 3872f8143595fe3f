#include "app/window/format_time.h"

#include "resources/string_table.h"

namespace tunedex {

std::string FormatTime(int32_t milliseconds) {
    const long t = milliseconds < 0 ? 0 : milliseconds;
    return FormatText("%02ld:%02ld", t / 60000, (t % 60000) / 1000);
}

}  // namespace tunedex
