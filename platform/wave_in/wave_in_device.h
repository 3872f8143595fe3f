#pragma once

// What stands behind one entry of the wave-input device list: something that can produce
// PCM in a requested format. The buffers, their order and their return are WaveIn's.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/wave_in/wave_format.h"

namespace tunedex {

// Takes recorded PCM in the format the stream was opened with; called on the UI thread.
using CaptureSink = std::function<void(const char* data, std::size_t bytes)>;

class CaptureStream {
public:
    virtual ~CaptureStream() = default;
    virtual void Start() = 0;
    // Hands what the stream still holds to the sink before it returns; nothing comes after.
    virtual void Stop() = 0;
};

class WaveInDevice {
public:
    virtual ~WaveInDevice() = default;
    virtual std::string Name() const = 0;
    // What the device can really record.
    virtual bool Supports(const PcmWaveFormat& format) const = 0;
    // Nothing and an error number (wave_in.h) when the device cannot be had.
    virtual std::unique_ptr<CaptureStream> Open(const PcmWaveFormat& format, CaptureSink sink,
                                                unsigned& error) = 0;
};

}  // namespace tunedex
