#pragma once

// The service allows one request per second from a program; a request waits its turn.

#include <chrono>
#include <optional>

namespace tunedex {

class RequestPacing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{1000};

    // How long a request wanted at `now` must wait; it is then counted as sent at now + wait.
    std::chrono::milliseconds Reserve(Clock::time_point now);

private:
    std::optional<Clock::time_point> last_;
};

}  // namespace tunedex
