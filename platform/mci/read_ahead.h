#pragma once

// Reads the audio of a play ahead of the sound output into a buffer, on a worker thread (or,
// for tests, synchronously when asked). The worker only touches the drive and the buffer.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/mci/audio_sink.h"
#include "platform/mci/drive.h"

namespace tunedex {

class ReadAhead final : public PcmSource {
public:
    explicit ReadAhead(bool threaded);
    ~ReadAhead() override;
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Starts reading frames [from, to) of the drive, dropping what was buffered.
    void Start(Drive& drive, std::int32_t from, std::int32_t to);
    // Returns once the worker no longer uses the drive.
    void Stop();
    // Without a worker: reads until the buffer is full or the stretch is read. With one: nothing.
    void FillNow();

    std::size_t Read(char* out, std::size_t max) override;
    bool Exhausted() const override;
    // The frame whose read failed; reading ends there.
    std::optional<std::int32_t> FailedFrame() const;

private:
    bool CanRead() const;
    // Reads one chunk with the lock released around the drive; true if it did.
    bool ReadChunk(std::unique_lock<std::mutex>& lock);
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // room in the buffer, a new job, or quitting
    std::condition_variable idle_;  // the worker left the drive
    std::vector<char> ring_;
    std::size_t head_ = 0;  // first unread byte
    std::size_t size_ = 0;  // buffered bytes
    std::vector<char> chunk_;

    Drive* drive_ = nullptr;
    std::int32_t next_ = 0;
    std::int32_t to_ = 0;
    std::optional<std::int32_t> failed_;
    unsigned job_ = 0;  // changes with every Start and Stop
    bool reading_ = false;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace tunedex
