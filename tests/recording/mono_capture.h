#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wave_in/wave_in_device.h"

namespace tunedex::testing {

// A capture device that can record only mono, whatever the rate and sample size; the test
// hands it the PCM it "hears".
class MonoCapture final : public WaveInDevice {
public:
    struct Stream final : CaptureStream {
        Stream(MonoCapture& owner, CaptureSink to) : device(owner), sink(std::move(to)) {
            device.stream = this;
        }
        ~Stream() override { device.stream = nullptr; }
        void Start() override { ++device.starts; }
        void Stop() override {
            if (!device.held.empty()) sink(device.held.data(), device.held.size());
            device.held.clear();
        }
        MonoCapture& device;
        CaptureSink sink;
    };

    std::string Name() const override { return "Line in (mono)"; }
    bool Supports(const PcmWaveFormat& format) const override { return format.channels == 1; }
    std::unique_ptr<CaptureStream> Open(const PcmWaveFormat&, CaptureSink sink,
                                        unsigned& error) override {
        if (failOpen != 0) {
            error = failOpen;
            return nullptr;
        }
        return std::make_unique<Stream>(*this, std::move(sink));
    }
    void Hear(std::size_t bytes, char value) {
        const std::vector<char> pcm(bytes, value);
        stream->sink(pcm.data(), pcm.size());
    }

    Stream* stream = nullptr;
    std::vector<char> held;  // what Stop still hands over
    int starts = 0;
    unsigned failOpen = 0;  // the error an open gives, 0 to open
};

}  // namespace tunedex::testing
