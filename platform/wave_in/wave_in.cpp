#include "platform/wave_in/wave_in.h"

#include <algorithm>
#include <cstring>

#include "platform/call_queue.h"
#include "platform/wave_in/cd_loopback.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

CallQueue g_queue;

}  // namespace

WaveInServices DefaultWaveInServices() {
    WaveInServices services;
    services.devices.push_back(MakeCdLoopbackDevice());
    services.post = [](std::function<void()> call) { g_queue.Post(std::move(call)); };
    return services;
}

namespace {

WaveInServices& Services() {
    static WaveInServices services = DefaultWaveInServices();
    return services;
}

}  // namespace

struct WaveIn::Receiver {
    WaveInCallback callback;
};

void InstallWaveInDevices(WaveInServices services) {
    Services() = std::move(services);
}

int DeliverQueuedWaveInData() {
    return g_queue.DeliverAll();
}

unsigned waveInGetNumDevs() {
    return static_cast<unsigned>(Services().devices.size());
}

std::string WaveInDeviceName(unsigned device) {
    const auto& devices = Services().devices;
    return device < devices.size() ? devices[device]->Name() : std::string();
}

unsigned waveInQueryFormat(unsigned device, const PcmWaveFormat& format) {
    const auto& devices = Services().devices;
    if (devices.empty()) return MMSYSERR_NODRIVER;
    if (device == WAVE_MAPPER) {
        const bool any = std::any_of(devices.begin(), devices.end(),
                                     [&](const auto& d) { return d->Supports(format); });
        return any ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
    }
    if (device >= devices.size()) return MMSYSERR_BADDEVICEID;
    return devices[device]->Supports(format) ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
}

// The texts are strings 717 to 726.
std::string waveInGetErrorText(unsigned error) {
    switch (error) {
        case MMSYSERR_NOERROR: return LoadString(717);
        case MMSYSERR_BADDEVICEID: return LoadString(718);
        case MMSYSERR_ALLOCATED: return LoadString(719);
        case MMSYSERR_NODRIVER: return LoadString(720);
        case MMSYSERR_NOMEM: return LoadString(721);
        case MMSYSERR_INVALPARAM: return LoadString(722);
        case WAVERR_BADFORMAT: return LoadString(723);
        case WAVERR_STILLPLAYING: return LoadString(724);
        case WAVERR_UNPREPARED: return LoadString(725);
        default: return LoadString(726);
    }
}

unsigned waveInOpen(std::unique_ptr<WaveIn>& input, unsigned device, const PcmWaveFormat& format,
                    WaveInCallback callback) {
    input.reset();
    auto& devices = Services().devices;
    if (devices.empty()) return MMSYSERR_NODRIVER;
    WaveInDevice* chosen = nullptr;
    if (device == WAVE_MAPPER) {
        for (auto& candidate : devices) {
            if (candidate->Supports(format)) {
                chosen = candidate.get();
                break;
            }
        }
        if (!chosen) return WAVERR_BADFORMAT;
    } else {
        if (device >= devices.size()) return MMSYSERR_BADDEVICEID;
        chosen = devices[device].get();
        if (!chosen->Supports(format)) return WAVERR_BADFORMAT;
    }
    std::unique_ptr<WaveIn> opened(new WaveIn(format, std::move(callback)));
    unsigned error = MMSYSERR_NOERROR;
    WaveIn* self = opened.get();
    opened->stream_ = chosen->Open(
        format, [self](const char* data, std::size_t bytes) { self->Take(data, bytes); }, error);
    if (!opened->stream_) return error != MMSYSERR_NOERROR ? error : unsigned{MMSYSERR_ERROR};
    input = std::move(opened);
    return MMSYSERR_NOERROR;
}

WaveIn::WaveIn(const PcmWaveFormat& format, WaveInCallback callback)
    : format_(format), receiver_(std::make_shared<Receiver>(Receiver{std::move(callback)})) {}

WaveIn::~WaveIn() {
    Reset();
    stream_.reset();
}

unsigned WaveIn::PrepareHeader(WaveHeader& header) {
    if (header.data == nullptr || header.bufferLength == 0) return MMSYSERR_INVALPARAM;
    header.flags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

unsigned WaveIn::UnprepareHeader(WaveHeader& header) {
    if ((header.flags & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
    header.flags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

unsigned WaveIn::AddBuffer(WaveHeader& header) {
    if ((header.flags & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    if ((header.flags & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
    // Whole sample blocks only, so a buffer never ends inside a sample.
    if (header.bufferLength < format_.blockAlign) return MMSYSERR_INVALPARAM;
    header.flags = (header.flags & ~WHDR_DONE) | WHDR_INQUEUE;
    header.bytesRecorded = 0;
    queue_.push_back(&header);
    return MMSYSERR_NOERROR;
}

unsigned WaveIn::Start() {
    if (started_) return MMSYSERR_NOERROR;
    started_ = true;
    stream_->Start();
    return MMSYSERR_NOERROR;
}

unsigned WaveIn::Stop() {
    if (started_) stream_->Stop();  // what the stream still holds comes in first
    started_ = false;
    if (!queue_.empty() && queue_.front()->bytesRecorded > 0) {
        WaveHeader* front = queue_.front();
        queue_.pop_front();
        HandBack(*front);
    }
    return MMSYSERR_NOERROR;
}

unsigned WaveIn::Reset() {
    if (started_) stream_->Stop();
    started_ = false;
    while (!queue_.empty()) {
        WaveHeader* front = queue_.front();
        queue_.pop_front();
        HandBack(*front);
    }
    ++resetCount_;
    return MMSYSERR_NOERROR;
}

void WaveIn::Take(const char* data, std::size_t bytes) {
    if (!started_) return;
    const std::size_t block = format_.blockAlign;
    while (bytes > 0 && !queue_.empty()) {
        WaveHeader& header = *queue_.front();
        const std::size_t room = (header.bufferLength / block) * block - header.bytesRecorded;
        const std::size_t part = std::min(room, bytes);
        std::memcpy(header.data + header.bytesRecorded, data, part);
        header.bytesRecorded += static_cast<std::uint32_t>(part);
        data += part;
        bytes -= part;
        if (part == room) {
            queue_.pop_front();
            HandBack(header);
        }
    }
    // With no buffer queued the sound is lost, as with a real card.
}

void WaveIn::HandBack(WaveHeader& header) {
    header.flags = (header.flags & ~WHDR_INQUEUE) | WHDR_DONE;
    std::weak_ptr<Receiver> receiver = receiver_;
    const WaveInData data{&header, resetCount_};
    Services().post([receiver, data] {
        if (auto alive = receiver.lock(); alive && alive->callback) alive->callback(data);
    });
}

}  // namespace tunedex
