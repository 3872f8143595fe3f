#pragma once

// Asks the kernel for whole files ahead, in pieces, from a thread of its own: each request
// waits until the disk's queue takes it, which the walk that wants the files need not wait for.
// It reads what is there meanwhile and waits only for what has not come in yet.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "catalog/isam/disk_file.h"

namespace tunedex::bt3 {

class BackgroundReadAhead {
public:
    BackgroundReadAhead() = default;
    BackgroundReadAhead(const BackgroundReadAhead&) = delete;
    BackgroundReadAhead& operator=(const BackgroundReadAhead&) = delete;
    ~BackgroundReadAhead() { Stop(); }

    // The files must stay open until Stop.
    void Start(std::vector<const DiskFile*> files, int64_t piece);
    // Ends the requests and waits for the thread.
    void Stop();

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace tunedex::bt3
