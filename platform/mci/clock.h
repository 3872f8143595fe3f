#pragma once

// Time as the silent sink sees it: the steady clock in the program, a manual one in tests.

#include <chrono>

namespace tunedex {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::microseconds Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::chrono::microseconds Now() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

class ManualClock final : public Clock {
public:
    std::chrono::microseconds Now() const override { return now_; }
    void Advance(std::chrono::microseconds step) { now_ += step; }

private:
    std::chrono::microseconds now_{0};
};

}  // namespace tunedex
