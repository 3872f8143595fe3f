/*
 * Gives tests two independent views of a wave file. One is a strict chunk reader that rejects a
 * file as soon as its sizes and its length disagree; the other asks the sox program through a
 * shell. Both answer with an empty optional when the file does not pass, so a test can tell an
 * invalid file from wrong contents.
 */
#include "tests/recording/wave_file_check.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tunedex::testing {
namespace {

// Reads a little-endian value. The casts to unsigned char prevent sign extension, and the top byte
// is made unsigned before the shift because 0x80 and above would not fit a signed int after it.
// Callers check the bounds.
std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
        static_cast<unsigned char>(b[at + 2]) << 16 |
        static_cast<unsigned>(static_cast<unsigned char>(b[at + 3])) << 24);
}

std::uint16_t U16(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// Returns what the command prints, but only if it exits with status 0. The output is read to its
// end before pclose, which waits for the command and gives its status.
std::optional<std::string> Run(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

}  // namespace

std::optional<ReadWave> ReadWaveFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The length is tested first, so the two names are not read past the end. A file that cannot
    // be opened reads as empty and is turned down here.
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE") {
        return std::nullopt;
    }
    ReadWave wave;
    wave.riffSize = U32(bytes, 4);
    // The RIFF size does not count its own 8-byte head. Equality is required, so bytes after the
    // RIFF chunk are refused as well as missing ones.
    if (wave.riffSize + 8 != bytes.size()) return std::nullopt;
    bool haveFormat = false;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        // Checked before the chunk is used, as the reads and the copy below rely on its whole
        // content being present.
        if (at + 8 + size > bytes.size()) return std::nullopt;
        // A format chunk longer than 16 bytes is accepted and its extra fields are ignored. Chunks
        // with other names are passed over.
        if (id == "fmt " && size >= 16) {
            wave.formatTag = U16(bytes, at + 8);
            wave.channels = U16(bytes, at + 10);
            wave.rate = U32(bytes, at + 12);
            wave.bytesPerSecond = U32(bytes, at + 16);
            wave.blockAlign = U16(bytes, at + 20);
            wave.bits = U16(bytes, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            wave.data.assign(bytes.begin() + std::ptrdiff_t(at + 8),
                             bytes.begin() + std::ptrdiff_t(at + 8 + size));
            haveData = true;
        }
        // Chunks start at even offsets, but the pad byte is not part of the size. A data chunk of
        // 1 byte at offset 36 ends at 36 + 8 + 1 + 1 = 46.
        at += 8 + size + (size % 2);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return wave;
}

std::optional<SoxView> AskSox(const std::filesystem::path& path) {
    // The quotes keep a path with spaces together in the shell, so the path itself must not
    // contain a single quote.
    const std::string quoted = "'" + path.string() + "'";
    SoxView view;
    // Each property takes a sox run of its own, since every option prints a single number. Error
    // text is discarded; failure shows in the exit status or in empty output.
    const auto number = [&](const char* option) -> std::optional<long> {
        const auto out = Run("sox --i " + std::string(option) + " " + quoted + " 2>/dev/null");
        if (!out || out->empty()) return std::nullopt;
        return std::strtol(out->c_str(), nullptr, 10);
    };
    const auto channels = number("-c");
    const auto rate = number("-r");
    const auto bits = number("-b");
    const auto samples = number("-s");
    if (!channels || !rate || !bits || !samples) return std::nullopt;
    view.channels = static_cast<int>(*channels);
    view.rate = *rate;
    view.bits = static_cast<int>(*bits);
    view.samples = *samples;
    return view;
}

}  // namespace tunedex::testing
