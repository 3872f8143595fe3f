#include <unistd.h>
#include <wavpack/wavpack.h>

#include <cstdio>

#include "platform/mci/cd_wave_file.h"
#include "platform/mci/decoded_audio.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kDamagedWavpackText = 984;  // "is a damaged WavPack file."
constexpr int kWavpackLengthText = 985;   // "is a WavPack file that does not say how long it is."

// libwavpack reads through these calls: a file position of our own over pread.
struct WavpackFile {
    int descriptor = -1;
    std::int64_t position = 0;
    std::int64_t length = 0;
    int pushedBack = EOF;
};

WavpackFile& FileOf(void* id) {
    return *static_cast<WavpackFile*>(id);
}

std::int32_t ReadBytes(void* id, void* data, std::int32_t count) {
    WavpackFile& file = FileOf(id);
    auto* out = static_cast<char*>(data);
    std::int32_t got = 0;
    if (count > 0 && file.pushedBack != EOF) {
        out[got++] = static_cast<char>(file.pushedBack);
        file.pushedBack = EOF;
        ++file.position;
    }
    while (got < count) {
        const ssize_t n = ::pread(file.descriptor, out + got, std::size_t(count - got), file.position);
        if (n <= 0) break;
        got += static_cast<std::int32_t>(n);
        file.position += n;
    }
    return got;
}

int SetPosition(WavpackFile& file, std::int64_t position) {
    if (position < 0) return -1;
    file.position = position;
    file.pushedBack = EOF;
    return 0;
}

const WavpackStreamReader64 kReader = {
    ReadBytes,
    [](void*, void*, std::int32_t) -> std::int32_t { return 0; },
    [](void* id) -> std::int64_t { return FileOf(id).position; },
    [](void* id, std::int64_t position) { return SetPosition(FileOf(id), position); },
    [](void* id, std::int64_t delta, int mode) {
        WavpackFile& file = FileOf(id);
        const std::int64_t base =
            mode == SEEK_SET ? 0 : mode == SEEK_CUR ? file.position : file.length;
        return SetPosition(file, base + delta);
    },
    [](void* id, int c) {
        WavpackFile& file = FileOf(id);
        if (file.position == 0) return EOF;
        file.pushedBack = c;
        --file.position;
        return c;
    },
    [](void* id) -> std::int64_t { return FileOf(id).length; },
    [](void*) { return 1; },
    [](void*) { return -1; },
    [](void*) { return 0; },
};

class WavpackAudio final : public DecodedAudio {
public:
    ~WavpackAudio() override {
        if (context_) WavpackCloseFile(context_);
        if (file_.descriptor >= 0) ::close(file_.descriptor);
    }

    bool Open(int descriptor, std::string& error) {
        file_.descriptor = descriptor;
        file_.length = ::lseek(descriptor, 0, SEEK_END);
        char why[80] = "";
        context_ = WavpackOpenFileInputEx64(const_cast<WavpackStreamReader64*>(&kReader), &file_,
                                            nullptr, why, 0, 0);
        if (!context_) {
            error = LoadString(kDamagedWavpackText);
            return false;
        }
        if (WavpackGetSampleRate(context_) != 44100 || WavpackGetNumChannels(context_) != 2 ||
            WavpackGetBitsPerSample(context_) != 16 || (WavpackGetMode(context_) & MODE_FLOAT)) {
            error = LoadString(kNotCdAudioText);
            return false;
        }
        const std::int64_t samples = WavpackGetNumSamples64(context_);
        if (samples <= 0) {
            error = LoadString(kWavpackLengthText);
            return false;
        }
        SetLength(static_cast<std::uint64_t>(samples));
        return true;
    }

private:
    static constexpr std::uint32_t kBlockSamples = 4096;

    bool DecodeFrom(std::uint64_t sample, bool next) override {
        pcm_.clear();
        if (!next && !WavpackSeekSample64(context_, static_cast<std::int64_t>(sample)))
            return false;
        std::int32_t samples[2 * kBlockSamples];
        const std::uint32_t got = WavpackUnpackSamples(context_, samples, kBlockSamples);
        pcmStart_ = sample;
        for (std::uint32_t i = 0; i < got; ++i) AppendSample(samples[2 * i], samples[2 * i + 1]);
        return got > 0;
    }

    WavpackFile file_;
    WavpackContext* context_ = nullptr;
};

}  // namespace

std::unique_ptr<SheetAudio> OpenWavpackAudio(int descriptor, std::string& error) {
    auto audio = std::make_unique<WavpackAudio>();
    if (!audio->Open(descriptor, error)) return nullptr;
    return audio;
}

}  // namespace tunedex
