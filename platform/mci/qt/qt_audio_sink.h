#pragma once

// Plays the PCM of a play through a Qt Multimedia output (PulseAudio on Linux). The data is
// pushed from Pump on the UI thread; the heard time is the output's processed time.

#include <QAudioDevice>
#include <QAudioSink>
#include <memory>
#include <vector>

#include "platform/mci/audio_sink.h"

namespace tunedex {

class QtAudioSink final : public AudioSink {
public:
    explicit QtAudioSink(QAudioDevice device) : device_(std::move(device)) {}
    ~QtAudioSink() override { Stop(); }

    // The format every play uses: 44100 Hz, stereo, 16-bit.
    static QAudioFormat CdFormat();

    void Start(PcmSource& source) override;
    void Stop() override;
    void Pump() override;
    std::int64_t HeardBytes() const override;
    bool Drained() const override;
    void SetVolume(double volume) override;

private:
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
    PcmSource* source_ = nullptr;
    static constexpr std::int64_t kQueuedBytes = kPcmBytesPerSecond * 3 / 10;

    std::int64_t written_ = 0;
    std::vector<char> unwritten_;  // taken from the source, not yet accepted by the output
    double volume_ = 1.0;
};

}  // namespace tunedex
