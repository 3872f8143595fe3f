#include "platform/sound/wave_sound.h"

#include <unistd.h>

#include "platform/regular_file.h"

namespace tunedex {
namespace {

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t Little16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

constexpr std::uint16_t kPcmFormat = 1;

}  // namespace

std::optional<WaveSound> ParseWaveSound(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WaveSound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    while (file.size() - at >= 8) {
        const std::string_view id = file.substr(at, 4);
        const std::uint64_t size = Little32(file, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = file.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) return std::nullopt;
            if (Little16(file, body) != kPcmFormat) return std::nullopt;
            sound.channels = Little16(file, body + 2);
            sound.sampleRate = Little32(file, body + 4);
            sound.bitsPerSample = Little16(file, body + 14);
            if ((sound.channels != 1 && sound.channels != 2) ||
                (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) || sound.sampleRate == 0) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            const std::size_t frame = sound.channels * (sound.bitsPerSample / 8u);
            std::size_t bytes = size < available ? static_cast<std::size_t>(size) : available;
            bytes -= bytes % frame;
            sound.samples.assign(file.substr(body, bytes));
            return sound;
        }
        // Chunks are padded to an even length.
        const std::uint64_t next = body + size + (size & 1u);
        if (next > file.size()) return std::nullopt;
        at = static_cast<std::size_t>(next);
    }
    return std::nullopt;
}

std::optional<WaveSound> ReadWaveSound(const std::filesystem::path& path) {
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.descriptor < 0) return std::nullopt;
    std::string bytes;
    if (opened.bytes <= kMaxWaveFileBytes) {
        bytes.resize(static_cast<std::size_t>(opened.bytes));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = read(opened.descriptor, bytes.data() + done, bytes.size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
    }
    close(opened.descriptor);
    return ParseWaveSound(bytes);
}

}  // namespace tunedex
