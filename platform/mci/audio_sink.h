#pragma once

// Where the PCM of a play goes: a sound output, or the silent sink.

#include <cstddef>
#include <cstdint>

namespace tunedex {

constexpr std::int64_t kPcmBytesPerSecond = 44100 * 2 * 2;
constexpr std::size_t kPcmSampleFrameBytes = 4;

class PcmSource {
public:
    virtual ~PcmSource() = default;
    // Takes up to max bytes (whole sample frames) of what has been read ahead.
    virtual std::size_t Read(char* out, std::size_t max) = 0;
    // Nothing more will come.
    virtual bool Exhausted() const = 0;
};

// Used on the UI thread only. One sink plays one stretch of the disc, from Start to Stop.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Start(PcmSource& source) = 0;
    virtual void Stop() = 0;
    // Moves the sound on; called often while playing.
    virtual void Pump() = 0;
    // Bytes of the source that have been heard since Start.
    virtual std::int64_t HeardBytes() const = 0;
    // The source is exhausted and everything taken from it has been heard.
    virtual bool Drained() const = 0;
    // Left channel in the low word, right in the high word (see channel_volume.h).
    virtual void SetVolume(std::uint32_t volume) = 0;
};

}  // namespace tunedex
