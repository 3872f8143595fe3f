#include "platform/wave_in/qt/qt_capture_device.h"

#include <QAudioSource>
#include <QIODevice>

#include "platform/ansi_text.h"
#include "platform/wave_in/wave_in.h"

namespace tunedex {
namespace {

class QtCaptureStream final : public CaptureStream {
public:
    QtCaptureStream(const QAudioDevice& device, const QAudioFormat& format, CaptureSink sink)
        : source_(std::make_unique<QAudioSource>(device, format)), sink_(std::move(sink)) {}

    void Start() override {
        if (input_) return;
        input_ = source_->start();
        if (!input_) return;
        QObject::connect(input_, &QIODevice::readyRead, input_, [this] { Drain(); });
    }

    void Stop() override {
        if (!input_) return;
        Drain();
        QObject::disconnect(input_, nullptr, nullptr, nullptr);
        source_->stop();
        input_ = nullptr;
    }

private:
    void Drain() {
        const QByteArray bytes = input_->readAll();
        if (!bytes.isEmpty()) sink_(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    std::unique_ptr<QAudioSource> source_;
    CaptureSink sink_;
    QIODevice* input_ = nullptr;  // owned by source_
};

class QtCaptureDevice final : public WaveInDevice {
public:
    explicit QtCaptureDevice(QAudioDevice device) : device_(std::move(device)) {}

    std::string Name() const override { return ToAnsi(device_.description()); }

    bool Supports(const PcmWaveFormat& format) const override {
        if (format.formatTag != 1) return false;
        if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
        return device_.isFormatSupported(ToQAudioFormat(format));
    }

    std::unique_ptr<CaptureStream> Open(const PcmWaveFormat& format, CaptureSink sink,
                                        unsigned& error) override {
        if (!Supports(format)) {
            error = WAVERR_BADFORMAT;
            return nullptr;
        }
        return std::make_unique<QtCaptureStream>(device_, ToQAudioFormat(format), std::move(sink));
    }

private:
    QAudioDevice device_;
};

}  // namespace

QAudioFormat ToQAudioFormat(const PcmWaveFormat& format) {
    QAudioFormat qformat;
    qformat.setSampleRate(static_cast<int>(format.samplesPerSecond));
    qformat.setChannelCount(format.channels);
    qformat.setSampleFormat(format.bitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::UInt8);
    return qformat;
}

std::unique_ptr<WaveInDevice> MakeQtCaptureDevice(QAudioDevice device) {
    return std::make_unique<QtCaptureDevice>(std::move(device));
}

}  // namespace tunedex
