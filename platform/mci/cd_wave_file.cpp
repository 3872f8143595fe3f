#include "platform/mci/cd_wave_file.h"

#include <algorithm>
#include <cstring>

#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNotWaveText = 979;      // "is not a WAVE file."
constexpr int kDamagedWaveText = 981;  // "is a damaged WAVE file."

std::uint32_t ReadLittle32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

std::uint16_t ReadLittle16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void AppendLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kPcmFormat = 1;
// Real files have a handful of chunks before their data. Past this many the file is damaged: a
// stretch of zeros reads as one empty chunk after another, and would be walked to its end.
constexpr int kChunkLimit = 1000;

}  // namespace

std::optional<CdWaveData> FindCdWaveData(std::istream& file, std::uint64_t fileBytes,
                                         std::string& error) {
    unsigned char riff[12];
    if (!file.read(reinterpret_cast<char*>(riff), sizeof riff) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = LoadString(kNotWaveText);
        return std::nullopt;
    }
    bool formatSeen = false;
    std::uint64_t at = sizeof riff;
    for (int chunks = 0; chunks < kChunkLimit && at + 8 <= fileBytes; ++chunks) {
        unsigned char chunk[8];
        file.seekg(static_cast<std::streamoff>(at));
        if (!file.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
        const std::uint32_t size = ReadLittle32(chunk + 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || !file.read(reinterpret_cast<char*>(format), sizeof format))
                break;
            if (ReadLittle16(format) != kPcmFormat || ReadLittle16(format + 2) != kChannels ||
                ReadLittle32(format + 4) != kSampleRate ||
                ReadLittle16(format + 14) != kBitsPerSample) {
                error = LoadString(kNotCdAudioText);
                return std::nullopt;
            }
            formatSeen = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatSeen) break;
            return CdWaveData{body, std::min<std::uint64_t>(size, fileBytes - body)};
        }
        at = body + size + (size & 1);
    }
    error = LoadString(kDamagedWaveText);
    return std::nullopt;
}

std::string CdWaveHeader(std::uint32_t dataBytes) {
    std::string header = "RIFF";
    AppendLittle(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    AppendLittle(header, 16, 4);
    AppendLittle(header, kPcmFormat, 2);
    AppendLittle(header, kChannels, 2);
    AppendLittle(header, kSampleRate, 4);
    AppendLittle(header, kSampleRate * kChannels * kBitsPerSample / 8, 4);
    AppendLittle(header, kChannels * kBitsPerSample / 8, 2);
    AppendLittle(header, kBitsPerSample, 2);
    header += "data";
    AppendLittle(header, dataBytes, 4);
    return header;
}

}  // namespace tunedex
