#pragma once

// Audio files whose samples must be decoded: the decoded stretch around the last read is
// kept, so a read in order goes on decoding and only a jump seeks.

#include <mutex>
#include <string>
#include <vector>

#include "platform/mci/sheet_audio.h"

namespace tunedex {

class DecodedAudio : public SheetAudio {
public:
    std::uint64_t Bytes() const final { return samples_ * kSampleBytes; }
    bool Read(std::uint64_t at, std::size_t bytes, char* out) final;

protected:
    static constexpr std::uint64_t kSampleBytes = 4;  // one 16-bit sample for each channel

    void SetLength(std::uint64_t samples) { samples_ = samples; }
    // Puts the samples from `sample` on into pcm_ and their first sample number in pcmStart_;
    // `next` says that `sample` follows what the decoder gave last. False on a decoding error.
    virtual bool DecodeFrom(std::uint64_t sample, bool next) = 0;
    // Appends one decoded sample pair as little-endian bytes.
    void AppendSample(std::int32_t left, std::int32_t right);

    std::vector<char> pcm_;
    std::uint64_t pcmStart_ = 0;

private:
    std::uint64_t samples_ = 0;
    std::mutex mutex_;
};

// The file's format as its own library reads it; nullptr and why not (see OpenSheetAudio).
std::unique_ptr<SheetAudio> OpenFlacAudio(int descriptor, std::string& error);
std::unique_ptr<SheetAudio> OpenWavpackAudio(int descriptor, std::string& error);

}  // namespace tunedex
