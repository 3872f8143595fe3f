#include "catalog/isam/background_read_ahead.h"

#include <algorithm>
#include <system_error>

namespace tunedex::bt3 {

void BackgroundReadAhead::Start(std::vector<const DiskFile*> files, int64_t piece) {
    Stop();
    stop_ = false;
    const auto requests = [this, files = std::move(files), piece] {
        for (const DiskFile* file : files) {
            const int64_t size = file->Size();
            for (int64_t at = 0; at < size && !stop_; at += piece)
                file->WillNeed(at, std::min(piece, size - at));
        }
    };
    try {
        thread_ = std::thread(requests);
    } catch (const std::system_error&) {
        // Without a thread to spare the walk only reads what it needs when it needs it.
    }
}

void BackgroundReadAhead::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace tunedex::bt3
