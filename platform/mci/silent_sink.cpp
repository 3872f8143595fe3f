#include "platform/mci/silent_sink.h"

#include <algorithm>

namespace tunedex {

void SilentSink::Start(PcmSource& source) {
    source_ = &source;
    last_ = clock_.Now();
    owed_ = 0;
    heard_ = 0;
}

void SilentSink::Pump() {
    if (!source_) return;
    const std::chrono::microseconds now = clock_.Now();
    owed_ += (now - last_).count() * kPcmBytesPerSecond;
    last_ = now;
    constexpr std::int64_t kMicro = 1'000'000;
    auto wanted = static_cast<std::size_t>(owed_ / kMicro);
    wanted -= wanted % kPcmSampleFrameBytes;
    std::size_t taken = 0;
    while (taken < wanted) {
        scratch_.resize(std::min<std::size_t>(wanted - taken, 64 * 1024));
        const std::size_t got = source_->Read(scratch_.data(), scratch_.size());
        taken += got;
        if (got < scratch_.size()) break;
    }
    heard_ += static_cast<std::int64_t>(taken);
    // Time with nothing to play is not made up for later.
    owed_ = taken < wanted ? 0 : owed_ - static_cast<std::int64_t>(taken) * kMicro;
}

bool SilentSink::Drained() const {
    return source_ && source_->Exhausted();
}

}  // namespace tunedex
