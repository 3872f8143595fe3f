#include "platform/wave_in/cd_loopback.h"

#include <stdexcept>
#include <vector>

#include "platform/mci/mci.h"
#include "platform/wave_in/cd_pcm_converter.h"
#include "platform/wave_in/wave_in.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kLoopbackNameText = 996;  // "CD loopback"

// The CD device has one tap, so one loopback input can be open at a time.
bool g_open = false;

class CdLoopbackStream final : public CaptureStream {
public:
    CdLoopbackStream(const PcmWaveFormat& format, CaptureSink sink)
        : format_(format),
          sink_(std::move(sink)),
          converter_(std::make_unique<CdPcmConverter>(format)) {
        g_open = true;
    }
    ~CdLoopbackStream() override {
        if (started_) SetCdPcmTap({});
        g_open = false;
    }

    void Start() override {
        if (started_) return;
        // A fresh resampler per run, so nothing of an earlier track leaks into this one.
        converter_ = std::make_unique<CdPcmConverter>(format_);
        started_ = true;
        SetCdPcmTap([this](const char* data, std::size_t bytes) {
            converted_.clear();
            converter_->Convert(data, bytes, converted_);
            if (!converted_.empty()) sink_(converted_.data(), converted_.size());
        });
    }

    void Stop() override {
        if (!started_) return;
        SetCdPcmTap({});
        started_ = false;
        converted_.clear();
        converter_->Flush(converted_);
        if (!converted_.empty()) sink_(converted_.data(), converted_.size());
    }

private:
    PcmWaveFormat format_;
    CaptureSink sink_;
    std::unique_ptr<CdPcmConverter> converter_;
    std::vector<char> converted_;
    bool started_ = false;
};

class CdLoopbackDevice final : public WaveInDevice {
public:
    std::string Name() const override { return LoadString(kLoopbackNameText); }

    bool Supports(const PcmWaveFormat& format) const override {
        const bool sampleSize = format.bitsPerSample == 8 || format.bitsPerSample == 16;
        const bool channels = format.channels == 1 || format.channels == 2;
        const bool rate = format.samplesPerSecond >= kLoopbackMinRate &&
                          format.samplesPerSecond <= kLoopbackMaxRate;
        const unsigned block = format.channels * format.bitsPerSample / 8u;
        return format.formatTag == 1 && sampleSize && channels && rate &&
               format.blockAlign == block &&
               format.averageBytesPerSecond == format.samplesPerSecond * block;
    }

    std::unique_ptr<CaptureStream> Open(const PcmWaveFormat& format, CaptureSink sink,
                                        unsigned& error) override {
        if (g_open) {
            error = MMSYSERR_ALLOCATED;
            return nullptr;
        }
        try {
            return std::make_unique<CdLoopbackStream>(format, std::move(sink));
        } catch (const std::exception&) {
            error = WAVERR_BADFORMAT;
            return nullptr;
        }
    }
};

}  // namespace

std::unique_ptr<WaveInDevice> MakeCdLoopbackDevice() {
    return std::make_unique<CdLoopbackDevice>();
}

}  // namespace tunedex
