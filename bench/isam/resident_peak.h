#pragma once

// The most memory a stretch of work held: how far the process's resident set rose above where
// it was at the start. The kernel's high-water mark (VmHWM in /proc/self/status) is reset to
// the current resident set by writing "5" to /proc/self/clear_refs.

namespace tunedex::bench {

class ResidentPeak {
public:
    // Hands memory freed earlier back to the system, so that reusing it counts as growth, and
    // resets the mark. False when the kernel refuses the reset.
    bool Start();

    // MiB (2^20 bytes) by which the high-water mark since Start exceeds the resident set at
    // Start; negative when /proc/self/status cannot be read.
    double GrowthMiB() const;

private:
    long startKiB_ = 0;
};

}  // namespace tunedex::bench
