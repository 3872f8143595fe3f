#pragma once

// Wave input as the old multimedia system offered it: a list of devices, a format query, and
// an open input that fills the caller's buffers in the order they were queued and hands each
// one back, later, on the UI thread. The first device is the CD loopback (cd_loopback.h); the
// machine's capture devices follow it.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wave_in/wave_format.h"
#include "platform/wave_in/wave_in_device.h"

namespace tunedex {

// Error numbers of the old system, so callers can tell them apart as there.
enum WaveInError : unsigned {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_ERROR = 1,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_ALLOCATED = 4,
    MMSYSERR_NODRIVER = 6,
    MMSYSERR_NOMEM = 7,
    MMSYSERR_INVALPARAM = 11,
    WAVERR_BADFORMAT = 32,
    WAVERR_STILLPLAYING = 33,
    WAVERR_UNPREPARED = 34,
};

// The first device that can record the format.
constexpr unsigned WAVE_MAPPER = 0xFFFFFFFFu;

enum WaveHeaderFlags : unsigned {
    WHDR_DONE = 0x01,      // handed back, bytesRecorded is valid
    WHDR_PREPARED = 0x02,  // may be queued
    WHDR_INQUEUE = 0x10,   // waiting to be filled or being filled
};

// One of the caller's buffers; the caller owns the memory.
struct WaveHeader {
    char* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t bytesRecorded = 0;
    unsigned flags = 0;
};

// A buffer handed back. `resetCount` is the number of resets the input had seen when the
// buffer came back, so a receiver can tell a buffer of an earlier run from one of this run.
struct WaveInData {
    WaveHeader* header;
    unsigned resetCount;
};
using WaveInCallback = std::function<void(const WaveInData&)>;

struct WaveInServices {
    std::vector<std::unique_ptr<WaveInDevice>> devices;
    // Runs a function later on the UI thread.
    std::function<void(std::function<void()>)> post;
};

// Replaces the device list and how hand-backs are delivered.
void InstallWaveInDevices(WaveInServices services);
// What there is without a call: the CD loopback only, and handed-back buffers that wait for
// DeliverQueuedWaveInData.
WaveInServices DefaultWaveInServices();
// Runs the hand-backs that the default services queued; returns how many ran.
int DeliverQueuedWaveInData();

unsigned waveInGetNumDevs();
std::string WaveInDeviceName(unsigned device);
// 0 if the device (or, for WAVE_MAPPER, any device) can record the format.
unsigned waveInQueryFormat(unsigned device, const PcmWaveFormat& format);
// The text of an error number, for a message box.
std::string waveInGetErrorText(unsigned error);

class WaveIn {
public:
    ~WaveIn();  // resets and closes
    WaveIn(const WaveIn&) = delete;
    WaveIn& operator=(const WaveIn&) = delete;

    unsigned PrepareHeader(WaveHeader& header);
    unsigned UnprepareHeader(WaveHeader& header);
    unsigned AddBuffer(WaveHeader& header);
    unsigned Start();
    // Hands back the buffer being filled, if anything is in it; empty ones stay queued.
    unsigned Stop();
    // Stops, and hands back every queued buffer marked done, with what it holds.
    unsigned Reset();
    unsigned ResetCount() const { return resetCount_; }
    const PcmWaveFormat& Format() const { return format_; }

private:
    friend unsigned waveInOpen(std::unique_ptr<WaveIn>&, unsigned, const PcmWaveFormat&,
                               WaveInCallback);
    struct Receiver;
    WaveIn(const PcmWaveFormat& format, WaveInCallback callback);

    void Take(const char* data, std::size_t bytes);
    void HandBack(WaveHeader& header);

    PcmWaveFormat format_;
    std::shared_ptr<Receiver> receiver_;  // handed-back buffers reach it while it lives
    std::unique_ptr<CaptureStream> stream_;
    std::deque<WaveHeader*> queue_;
    bool started_ = false;
    unsigned resetCount_ = 0;
};

// Opens a device (or WAVE_MAPPER) for the format; handed-back buffers go to callback.
unsigned waveInOpen(std::unique_ptr<WaveIn>& input, unsigned device, const PcmWaveFormat& format,
                    WaveInCallback callback);

}  // namespace tunedex
