#include "platform/musicbrainz/request_pacing.h"

#include <algorithm>

namespace tunedex {

std::chrono::milliseconds RequestPacing::Reserve(Clock::time_point now) {
    std::chrono::milliseconds wait{0};
    if (last_) {
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - *last_);
        wait = std::max(std::chrono::milliseconds{0}, kInterval - since);
    }
    last_ = now + wait;
    return wait;
}

}  // namespace tunedex
