#include <FLAC/stream_decoder.h>
#include <unistd.h>

#include <cstdio>

#include "platform/mci/cd_wave_file.h"
#include "platform/mci/decoded_audio.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kDamagedFlacText = 982;  // "is a damaged FLAC file."
constexpr int kFlacLengthText = 983;   // "is a FLAC file that does not say how long it is."

class FlacAudio final : public DecodedAudio {
public:
    FlacAudio() : decoder_(FLAC__stream_decoder_new()) {}
    ~FlacAudio() override {
        if (decoder_) FLAC__stream_decoder_delete(decoder_);
    }
    FlacAudio(const FlacAudio&) = delete;
    FlacAudio& operator=(const FlacAudio&) = delete;

    bool Open(int descriptor, std::string& error) {
        FILE* file = decoder_ ? ::fdopen(descriptor, "rb") : nullptr;
        if (!file) ::close(descriptor);
        // The decoder closes the file from here on.
        if (!file ||
            FLAC__stream_decoder_init_FILE(decoder_, file, &Write, &Metadata, &Error, this) !=
                FLAC__STREAM_DECODER_INIT_STATUS_OK ||
            !FLAC__stream_decoder_process_until_end_of_metadata(decoder_) || !infoSeen_) {
            error = LoadString(kDamagedFlacText);
            return false;
        }
        if (!cdAudio_) {
            error = LoadString(kNotCdAudioText);
            return false;
        }
        if (Bytes() == 0) {
            error = LoadString(kFlacLengthText);
            return false;
        }
        return true;
    }

private:
    bool DecodeFrom(std::uint64_t sample, bool next) override {
        pcm_.clear();
        if (!next) {
            if (FLAC__stream_decoder_seek_absolute(decoder_, sample)) return true;
            // A failed seek leaves the decoder to be flushed before it decodes again.
            FLAC__stream_decoder_flush(decoder_);
            return false;
        }
        while (pcm_.empty()) {
            if (!FLAC__stream_decoder_process_single(decoder_)) return false;
            const auto state = FLAC__stream_decoder_get_state(decoder_);
            if (state == FLAC__STREAM_DECODER_END_OF_STREAM ||
                state == FLAC__STREAM_DECODER_ABORTED)
                return false;
        }
        return true;
    }

    static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                const FLAC__int32* const buffer[], void* self) {
        auto& audio = *static_cast<FlacAudio*>(self);
        if (frame->header.channels != 2 || frame->header.bits_per_sample != 16)
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        // After a seek the first frame is handed over from the sample sought on.
        audio.pcm_.clear();
        audio.pcmStart_ = frame->header.number.sample_number;
        for (unsigned i = 0; i < frame->header.blocksize; ++i)
            audio.AppendSample(buffer[0][i], buffer[1][i]);
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata,
                         void* self) {
        auto& audio = *static_cast<FlacAudio*>(self);
        if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
        const auto& info = metadata->data.stream_info;
        audio.infoSeen_ = true;
        audio.cdAudio_ =
            info.sample_rate == 44100 && info.channels == 2 && info.bits_per_sample == 16;
        audio.SetLength(info.total_samples);
    }

    static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

    FLAC__StreamDecoder* decoder_;
    bool infoSeen_ = false;
    bool cdAudio_ = false;
};

}  // namespace

std::unique_ptr<SheetAudio> OpenFlacAudio(int descriptor, std::string& error) {
    auto audio = std::make_unique<FlacAudio>();
    if (!audio->Open(descriptor, error)) return nullptr;
    return audio;
}

}  // namespace tunedex
