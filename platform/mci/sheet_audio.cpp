#include "platform/mci/sheet_audio.h"

#include <unistd.h>

#include <cstring>
#include <ext/stdio_filebuf.h>
#include <istream>
#include <string_view>

#include "platform/mci/cd_wave_file.h"
#include "platform/mci/decoded_audio.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

// Bytes as they lie in the file, from an offset on: a BINARY file, a WAVE file's data chunk.
class RawAudio final : public SheetAudio {
public:
    RawAudio(int descriptor, std::uint64_t offset, std::uint64_t bytes)
        : descriptor_(descriptor), offset_(offset), bytes_(bytes) {}
    ~RawAudio() override { ::close(descriptor_); }
    RawAudio(const RawAudio&) = delete;
    RawAudio& operator=(const RawAudio&) = delete;

    std::uint64_t Bytes() const override { return bytes_; }
    bool Read(std::uint64_t at, std::size_t bytes, char* out) override {
        while (bytes > 0) {
            const ssize_t got = ::pread(descriptor_, out, bytes, static_cast<off_t>(offset_ + at));
            if (got < 0) return false;
            // A file cut short since it was opened reads as silence from there.
            if (got == 0) break;
            out += got;
            at += std::uint64_t(got);
            bytes -= std::size_t(got);
        }
        return true;
    }

private:
    int descriptor_;
    std::uint64_t offset_;
    std::uint64_t bytes_;
};

constexpr int kOtherFormatText = 986;  // "is %s file; the audio files of a disc image can be ..."
constexpr int kPlayedFormat = 0;       // a format played needs no name

// Formats found in the first bytes of an audio file, for those the program cannot play only
// to name them (by string number).
enum class Format { Wave, Flac, Wavpack, Other };
struct Signature {
    std::size_t at;
    std::string_view bytes;
    Format format;
    int nameText;
};
constexpr Signature kSignatures[] = {
    {0, "fLaC", Format::Flac, kPlayedFormat},
    {0, "wvpk", Format::Wavpack, kPlayedFormat},
    {0, "RIFF", Format::Wave, kPlayedFormat},
    {0, "OggS", Format::Other, 987},      // "an Ogg (Vorbis, Opus or FLAC in Ogg)"
    {0, "MAC ", Format::Other, 988},      // "a Monkey's Audio"
    {0, "TTA1", Format::Other, 989},      // "a True Audio (TTA)"
    {0, "FORM", Format::Other, 990},      // "an AIFF"
    {4, "ftyp", Format::Other, 991},      // "an MPEG-4 (AAC or ALAC)"
    {0, "ID3", Format::Other, 992},       // "an MP3"
    {0, "\xFF\xFB", Format::Other, 992},  // "an MP3"
    {0, "\xFF\xF3", Format::Other, 992},  // "an MP3"
};

// ID3v2 tags put before FLAC data are skipped, as libFLAC itself does.
std::uint64_t Id3TagBytes(const unsigned char* head, std::size_t got) {
    if (got < 10 || std::memcmp(head, "ID3", 3) != 0) return 0;
    return 10 + (std::uint64_t(head[6] & 0x7F) << 21 | std::uint64_t(head[7] & 0x7F) << 14 |
                 std::uint64_t(head[8] & 0x7F) << 7 | std::uint64_t(head[9] & 0x7F));
}

const Signature* FindSignature(int descriptor) {
    unsigned char head[12] = {};
    ssize_t got = ::pread(descriptor, head, sizeof head, 0);
    if (const std::uint64_t tag = Id3TagBytes(head, got > 0 ? std::size_t(got) : 0)) {
        unsigned char after[4] = {};
        if (::pread(descriptor, after, sizeof after, static_cast<off_t>(tag)) == 4 &&
            std::memcmp(after, "fLaC", 4) == 0)
            return &kSignatures[0];
    }
    for (const Signature& signature : kSignatures)
        if (got >= 0 && signature.at + signature.bytes.size() <= std::size_t(got) &&
            std::memcmp(head + signature.at, signature.bytes.data(), signature.bytes.size()) == 0)
            return &signature;
    return nullptr;
}

std::unique_ptr<SheetAudio> OpenWave(int descriptor, std::uint64_t fileBytes,
                                     std::string& error) {
    // The header is read through the descriptor already checked, not the path again.
    __gnu_cxx::stdio_filebuf<char> buffer(::dup(descriptor), std::ios::in | std::ios::binary);
    std::istream stream(&buffer);
    const auto data = FindCdWaveData(stream, fileBytes, error);
    if (!data) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<RawAudio>(descriptor, data->offset, data->bytes);
}

}  // namespace

std::unique_ptr<SheetAudio> OpenSheetAudio(int descriptor, std::uint64_t fileBytes,
                                           CueFileType type, std::string& error) {
    if (type == CueFileType::Binary) return std::make_unique<RawAudio>(descriptor, 0, fileBytes);
    const Signature* signature = FindSignature(descriptor);
    switch (signature ? signature->format : Format::Wave) {
        case Format::Flac: return OpenFlacAudio(descriptor, error);
        case Format::Wavpack: return OpenWavpackAudio(descriptor, error);
        case Format::Wave: return OpenWave(descriptor, fileBytes, error);
        case Format::Other: break;
    }
    ::close(descriptor);
    error = FormatText(LoadString(kOtherFormatText), LoadString(signature->nameText));
    return nullptr;
}

}  // namespace tunedex
