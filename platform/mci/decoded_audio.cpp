#include "platform/mci/decoded_audio.h"

#include <algorithm>
#include <cstring>

namespace tunedex {

void DecodedAudio::AppendSample(std::int32_t left, std::int32_t right) {
    for (const std::int32_t value : {left, right}) {
        const auto sample = static_cast<std::uint16_t>(value);
        pcm_.push_back(static_cast<char>(sample & 0xFF));
        pcm_.push_back(static_cast<char>(sample >> 8));
    }
}

bool DecodedAudio::Read(std::uint64_t at, std::size_t bytes, char* out) {
    const std::lock_guard lock(mutex_);
    while (bytes > 0) {
        const std::uint64_t first = pcmStart_ * kSampleBytes;
        const std::uint64_t end = first + pcm_.size();
        if (at >= first && at < end) {
            const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, end - at));
            std::memcpy(out, pcm_.data() + (at - first), take);
            out += take;
            at += take;
            bytes -= take;
            continue;
        }
        const bool next = !pcm_.empty() && at >= end && at < end + kSampleBytes;
        if (!DecodeFrom(at / kSampleBytes, next) || pcm_.empty() ||
            pcmStart_ > at / kSampleBytes) {
            pcm_.clear();
            return false;
        }
    }
    return true;
}

}  // namespace tunedex
