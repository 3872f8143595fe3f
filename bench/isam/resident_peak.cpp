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
    // After a reset the mark equals the resident set, give or take what the process touched
    // while the status file was read; a kernel that ignored the request leaves it where the
    // earlier peak was. A few tries tell the two apart.
    constexpr long kReadingSlackKiB = 1024;
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::ofstream clearRefs("/proc/self/clear_refs");
        clearRefs << "5";
        clearRefs.close();
        if (!clearRefs) return false;
        startKiB_ = StatusKiB("VmRSS:");
        if (startKiB_ >= 0 && StatusKiB("VmHWM:") <= startKiB_ + kReadingSlackKiB) return true;
    }
    return false;
}

double ResidentPeak::GrowthMiB() const {
    const long peakKiB = StatusKiB("VmHWM:");
    if (peakKiB < 0) return -1;
    return static_cast<double>(peakKiB - startKiB_) / 1024.0;
}

}  // namespace tunedex::bench
