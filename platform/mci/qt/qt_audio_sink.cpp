#include "platform/mci/qt/qt_audio_sink.h"

#include <algorithm>

namespace tunedex {

QAudioFormat QtAudioSink::CdFormat() {
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void QtAudioSink::Start(PcmSource& source) {
    Stop();
    source_ = &source;
    written_ = 0;
    sink_ = std::make_unique<QAudioSink>(device_, CdFormat());
    sink_->setVolume(volume_);
    output_ = sink_->start();
    Pump();
}

void QtAudioSink::Stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    output_ = nullptr;
    source_ = nullptr;
}

void QtAudioSink::Pump() {
    if (!output_ || !source_) return;
    qsizetype room = sink_->bytesFree();
    while (room >= qsizetype(kPcmSampleFrameBytes)) {
        scratch_.resize(std::min<std::size_t>(std::size_t(room), 64 * 1024));
        const std::size_t got = source_->Read(scratch_.data(), scratch_.size());
        if (got == 0) break;
        const qint64 put = output_->write(scratch_.data(), qint64(got));
        if (put <= 0) break;
        written_ += put;
        room -= qsizetype(put);
    }
}

std::int64_t QtAudioSink::HeardBytes() const {
    if (!sink_) return 0;
    std::int64_t heard = sink_->processedUSecs() * kPcmBytesPerSecond / 1'000'000;
    heard -= heard % std::int64_t(kPcmSampleFrameBytes);
    return std::min(heard, written_);
}

bool QtAudioSink::Drained() const {
    if (!source_ || !source_->Exhausted()) return false;
    // An output that ran dry has played everything it was given.
    return HeardBytes() >= written_ || sink_->state() == QAudio::IdleState;
}

void QtAudioSink::SetVolume(double volume) {
    volume_ = volume;
    if (sink_) sink_->setVolume(volume);
}

}  // namespace tunedex
