#pragma once

// Plays the PCM of a play through a Qt Multimedia output (PulseAudio on Linux). The data is
// pushed from Pump on the UI thread; the heard time is the output's processed time. When the
// output cannot be opened, or fails during the play, the play goes on silently in real time.

#include <QAudioDevice>
#include <QAudioSink>
#include <memory>
#include <vector>

#include "platform/mci/audio_sink.h"
#include "platform/mci/channel_volume.h"
#include "platform/mci/silent_sink.h"

namespace tunedex {

class QtAudioSink final : public AudioSink {
public:
    explicit QtAudioSink(QAudioDevice device);
    ~QtAudioSink() override { Stop(); }

    // The format every play uses: 44100 Hz, stereo, 16-bit.
    static QAudioFormat CdFormat();

    void Start(PcmSource& source) override;
    void Stop() override;
    void Pump() override;
    std::int64_t HeardBytes() const override;
    bool Drained() const override;
    // Each channel is scaled here as its PCM is taken for the output; the output itself stays
    // at full volume.
    void SetVolume(std::uint32_t volume) override;

    // The output failed and the play goes on silently.
    bool Silent() const { return silent_ != nullptr; }

private:
    static constexpr std::int64_t kQueuedBytes = kPcmBytesPerSecond * 3 / 10;

    std::int64_t OutputHeardBytes() const;
    std::int64_t ElapsedBytes() const;
    void GoSilent();
    static void Close(std::unique_ptr<QAudioSink> output);

    QAudioDevice device_;
    SteadyClock clock_;
    std::chrono::microseconds startedAt_{0};  // when the output was started
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
    PcmSource* source_ = nullptr;
    std::int64_t written_ = 0;
    std::vector<char> unwritten_;  // taken from the source, not yet accepted by the output
    std::uint32_t volume_ = kFullVolume;
    std::int64_t heardSoFar_ = 0;  // of the output, while it worked
    std::unique_ptr<SilentSink> silent_;
    std::int64_t heardBeforeSilence_ = 0;
};

}  // namespace tunedex
