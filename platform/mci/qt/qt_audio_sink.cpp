#include "platform/mci/qt/qt_audio_sink.h"

#include <algorithm>
#include <cstdio>

namespace tunedex {

QtAudioSink::QtAudioSink(QAudioDevice device) : device_(std::move(device)) {}

QAudioFormat QtAudioSink::CdFormat() {
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// Destroying an output runs the event loop, and with it the device's pump timer, so an output
// is stopped only after this sink has let go of it, and destroyed later, from the event loop.
void QtAudioSink::Close(std::unique_ptr<QAudioSink> output) {
    if (!output) return;
    output->stop();
    output.release()->deleteLater();
}

void QtAudioSink::Start(PcmSource& source) {
    Stop();
    if (device_.isNull()) {
        // Qt would complain at every play (every seek starts one); once is enough.
        static bool told = false;
        if (!told) std::fputs("No audio device detected: playing without sound.\n", stderr);
        told = true;
        source_ = &source;
        GoSilent();
        return;
    }
    sink_ = std::make_unique<QAudioSink>(device_, CdFormat());
    output_ = sink_->start();
    startedAt_ = clock_.Now();
    source_ = &source;  // only now may a pump take from it
    Pump();
}

void QtAudioSink::Stop() {
    std::unique_ptr<QAudioSink> output = std::move(sink_);
    output_ = nullptr;
    source_ = nullptr;
    silent_.reset();
    written_ = 0;
    heardSoFar_ = 0;
    heardBeforeSilence_ = 0;
    unwritten_.clear();
    Close(std::move(output));
}

void QtAudioSink::GoSilent() {
    // What was queued in the failed output is lost; the play goes on from what it heard.
    heardBeforeSilence_ = heardSoFar_;
    std::unique_ptr<QAudioSink> output = std::move(sink_);
    output_ = nullptr;
    silent_ = std::make_unique<SilentSink>(clock_);
    silent_->Start(*source_);
    Close(std::move(output));
}

void QtAudioSink::Pump() {
    if (!source_) return;
    if (!silent_ && (!output_ || sink_->error() == QAudio::OpenError ||
                     sink_->error() == QAudio::FatalError || sink_->error() == QAudio::IOError))
        GoSilent();
    if (silent_) {
        silent_->Pump();
        return;
    }
    heardSoFar_ = std::max(heardSoFar_, OutputHeardBytes());
    // The output's own free-space figure can stay at 0 while it runs dry, so the amount
    // queued ahead of what is heard is kept here instead.
    while (written_ - OutputHeardBytes() < kQueuedBytes) {
        if (unwritten_.empty()) {
            unwritten_.resize(std::size_t(kPcmBytesPerSecond / 20));  // whole sample frames
            unwritten_.resize(source_->Read(unwritten_.data(), unwritten_.size()));
            if (unwritten_.empty()) break;
            ScaleStereoPcm(volume_, unwritten_.data(), unwritten_.size());
        }
        const qint64 put = output_->write(unwritten_.data(), qint64(unwritten_.size()));
        if (put <= 0) break;
        written_ += put;
        unwritten_.erase(unwritten_.begin(), unwritten_.begin() + put);
    }
}

// The output counts what it has handed to the sound server, which runs ahead of what is heard
// by the server's latency; nothing has been heard before its playing time has passed.
std::int64_t QtAudioSink::OutputHeardBytes() const {
    if (!sink_) return 0;
    std::int64_t heard = sink_->processedUSecs() * kPcmBytesPerSecond / 1'000'000;
    heard = std::min({heard, written_, ElapsedBytes()});
    return heard - heard % std::int64_t(kPcmSampleFrameBytes);
}

std::int64_t QtAudioSink::ElapsedBytes() const {
    return (clock_.Now() - startedAt_).count() * kPcmBytesPerSecond / 1'000'000;
}

std::int64_t QtAudioSink::HeardBytes() const {
    if (silent_) return heardBeforeSilence_ + silent_->HeardBytes();
    // A failing output may report less than before.
    return std::max(heardSoFar_, OutputHeardBytes());
}

bool QtAudioSink::Drained() const {
    if (silent_) return silent_->Drained();
    if (!source_ || !sink_ || !source_->Exhausted() || !unwritten_.empty()) return false;
    // An output that ran dry has played everything it was given, once its time has passed.
    return OutputHeardBytes() >= written_ ||
           (sink_->state() == QAudio::IdleState && ElapsedBytes() >= written_);
}

void QtAudioSink::SetVolume(std::uint32_t volume) {
    volume_ = volume;
}

}  // namespace tunedex
