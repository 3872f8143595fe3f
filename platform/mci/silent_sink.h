#pragma once

// Plays without sound: takes PCM from the source at the real rate of the given clock, so a
// play advances the same with no sound output. An empty source holds the time back, as a
// starved sound output would.

#include <vector>

#include "platform/mci/audio_sink.h"
#include "platform/mci/clock.h"

namespace tunedex {

class SilentSink final : public AudioSink {
public:
    explicit SilentSink(const Clock& clock) : clock_(clock) {}

    void Start(PcmSource& source) override;
    void Stop() override { source_ = nullptr; }
    void Pump() override;
    std::int64_t HeardBytes() const override { return heard_; }
    bool Drained() const override;
    void SetVolume(std::uint32_t) override {}

private:
    const Clock& clock_;
    PcmSource* source_ = nullptr;
    std::chrono::microseconds last_{};
    std::int64_t owed_ = 0;  // bytes x 1e6 not yet taken, from time already passed
    std::int64_t heard_ = 0;
    std::vector<char> scratch_;
};

}  // namespace tunedex
