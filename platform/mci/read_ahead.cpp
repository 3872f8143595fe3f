#include "platform/mci/read_ahead.h"

#include <algorithm>
#include <cstring>

namespace tunedex {
namespace {

constexpr std::int32_t kChunkFrames = 15;    // 0.2 s per drive read
constexpr std::int32_t kBufferFrames = 150;  // 2 s ahead of the sound output

// Reads a chunk; after a failure, frame by frame up to the bad one, so a play stops exactly
// where the disc cannot be read. Returns how many frames were read.
std::int32_t ReadGoodFrames(Drive& drive, std::int32_t frame, std::int32_t count, char* out) {
    if (drive.ReadAudio(frame, count, out)) return count;
    std::int32_t good = 0;
    while (good < count &&
           drive.ReadAudio(frame + good, 1, out + std::size_t(good) * kAudioFrameBytes))
        ++good;
    return good;
}

}  // namespace

ReadAhead::ReadAhead(bool threaded)
    : ring_(std::size_t(kBufferFrames) * kAudioFrameBytes),
      chunk_(std::size_t(kChunkFrames) * kAudioFrameBytes) {
    if (threaded) worker_ = std::thread([this] { Work(); });
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ReadAhead::Start(Drive& drive, std::int32_t from, std::int32_t to) {
    Stop();
    {
        std::lock_guard lock(mutex_);
        drive_ = &drive;
        next_ = from;
        to_ = to;
    }
    wake_.notify_all();
}

void ReadAhead::Stop() {
    std::unique_lock lock(mutex_);
    ++job_;
    drive_ = nullptr;
    failed_.reset();
    head_ = size_ = 0;
    idle_.wait(lock, [this] { return !reading_; });
}

bool ReadAhead::CanRead() const {
    return drive_ && !failed_ && next_ < to_ &&
           ring_.size() - size_ >= std::size_t(kChunkFrames) * kAudioFrameBytes;
}

bool ReadAhead::ReadChunk(std::unique_lock<std::mutex>& lock) {
    if (!CanRead()) return false;
    Drive* drive = drive_;
    const std::int32_t frame = next_;
    const std::int32_t count = std::min(kChunkFrames, to_ - next_);
    const unsigned job = job_;
    reading_ = true;
    lock.unlock();
    const std::int32_t good = ReadGoodFrames(*drive, frame, count, chunk_.data());
    lock.lock();
    reading_ = false;
    idle_.notify_all();
    if (job != job_) return true;
    if (good < count) failed_ = frame + good;
    const std::size_t bytes = std::size_t(good) * kAudioFrameBytes;
    const std::size_t tail = (head_ + size_) % ring_.size();
    const std::size_t first = std::min(bytes, ring_.size() - tail);
    std::memcpy(ring_.data() + tail, chunk_.data(), first);
    std::memcpy(ring_.data(), chunk_.data() + first, bytes - first);
    size_ += bytes;
    next_ += good;
    return true;
}

void ReadAhead::FillNow() {
    if (worker_.joinable()) return;
    std::unique_lock lock(mutex_);
    while (ReadChunk(lock)) {
    }
}

void ReadAhead::Work() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!ReadChunk(lock)) wake_.wait(lock, [this] { return quit_ || CanRead(); });
    }
}

std::size_t ReadAhead::Read(char* out, std::size_t max) {
    std::size_t taken;
    {
        std::lock_guard lock(mutex_);
        taken = std::min(max - max % kPcmSampleFrameBytes, size_);
        const std::size_t first = std::min(taken, ring_.size() - head_);
        std::memcpy(out, ring_.data() + head_, first);
        std::memcpy(out + first, ring_.data(), taken - first);
        head_ = (head_ + taken) % ring_.size();
        size_ -= taken;
    }
    if (taken > 0) wake_.notify_all();
    return taken;
}

bool ReadAhead::Exhausted() const {
    std::lock_guard lock(mutex_);
    return size_ == 0 && (!drive_ || failed_ || next_ >= to_);
}

std::optional<std::int32_t> ReadAhead::FailedFrame() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

}  // namespace tunedex
