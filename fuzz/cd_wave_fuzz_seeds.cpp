// Writes the seed corpus of cd_wave_fuzz: CD-audio WAVE files as the demo disc writes them, and
// ones with the chunks other programs add (a longer format chunk, LIST and odd-sized chunks
// before the data, a data size beyond the file's end).

#include <string>
#include <vector>

#include "fuzz/file_bytes.h"
#include "fuzz/little_endian.h"
#include "platform/mci/cd_wave_file.h"

namespace {

using tunedex::CdWaveHeader;
using namespace std::string_literals;

// A chunk with its header, padded to an even size as RIFF wants.
std::string Chunk(const char* id, const std::string& body) {
    std::string chunk = id;
    tunedex::fuzzing::PutLittle(chunk, body.size(), 4);
    chunk += body;
    if (body.size() % 2 == 1) chunk += '\0';
    return chunk;
}

std::string Riff(const std::string& chunks) {
    std::string file = "RIFF";
    tunedex::fuzzing::PutLittle(file, 4 + chunks.size(), 4);
    return file + "WAVE" + chunks;
}

std::vector<std::string> Seeds() {
    const std::string header = CdWaveHeader(0);
    const std::string format = header.substr(20, 16);  // the 16 bytes of the "fmt " chunk
    const std::string samples(64, '\x5A');
    return {
        CdWaveHeader(static_cast<std::uint32_t>(samples.size())) + samples,
        CdWaveHeader(4),
        CdWaveHeader(1 << 20) + samples,
        Riff(Chunk("fmt ", format + std::string(2, '\0')) + Chunk("data", samples)),
        Riff(Chunk("LIST", "INFOISFT\x05\0\0\0Test\0"s) + Chunk("fmt ", format) +
             Chunk("fact", "\x01") + Chunk("data", samples)),
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tunedex::fuzzing::WriteSeedCorpus(argc, argv, Seeds());
}
