#pragma once

// Runs the CD-audio device for a test: no sound, no worker thread, and a clock that moves only
// when the test says. Notifications wait until the test delivers them.

#include <chrono>
#include <filesystem>
#include <string>

namespace tunedex::testing {

class ManualMciDevice {
public:
    // Resets the device: no drive, nothing open, clock at 0.
    ManualMciDevice();
    // Puts the device back to its default set-up (system clock, no drive).
    ~ManualMciDevice();
    ManualMciDevice(const ManualMciDevice&) = delete;
    ManualMciDevice& operator=(const ManualMciDevice&) = delete;

    // Puts a disc image in the drive at once, in place of any other, as if the disc had been
    // exchanged between two looks at the drive (LoadDiscImage is what the File menu does);
    // false and an error text if it cannot be read.
    bool InsertImage(const std::filesystem::path& cueSheet, std::string* error = nullptr);

    // Moves time on; a play advances by exactly that much (read-ahead runs synchronously).
    void Advance(std::chrono::milliseconds step);

    // Calls the queued notification callbacks in order; returns how many ran.
    int DeliverNotifications();
};

}  // namespace tunedex::testing
