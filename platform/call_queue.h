#pragma once

// Calls posted from any thread and run later, in order, by whoever delivers them: the stand-in
// for a message queue where no event loop takes the posts.

#include <deque>
#include <functional>
#include <mutex>

namespace tunedex {

class CallQueue {
public:
    void Post(std::function<void()> call) {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(call));
    }

    // Runs the waiting calls, and those they post meanwhile; returns how many ran.
    int DeliverAll() {
        int delivered = 0;
        for (;;) {
            std::function<void()> call;
            {
                std::lock_guard lock(mutex_);
                if (waiting_.empty()) return delivered;
                call = std::move(waiting_.front());
                waiting_.pop_front();
            }
            call();
            ++delivered;
        }
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace tunedex
