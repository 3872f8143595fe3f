#include "bench/isam/resident_peak.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace tunedex::bench {
namespace {

// The "VmHWM:" or "VmRSS:" line of /proc/self/status in KiB, -1 when missing.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field)) return std::stol(line.substr(field.size()));
    return -1;
}

}  // namespace

bool ResidentPeak::Start() {
    ::malloc_trim(0);
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    if (!clearRefs) return false;
    startKiB_ = StatusKiB("VmRSS:");
    // After a reset the mark equals the resident set (give or take the reading of the status
    // file); a kernel that ignored the request leaves it where the earlier peak was.
    constexpr long kReadingSlackKiB = 256;
    return startKiB_ >= 0 && StatusKiB("VmHWM:") <= startKiB_ + kReadingSlackKiB;
}

double ResidentPeak::GrowthMiB() const {
    const long peakKiB = StatusKiB("VmHWM:");
    if (peakKiB < 0) return -1;
    return static_cast<double>(peakKiB - startKiB_) / 1024.0;
}

}  // namespace tunedex::bench
