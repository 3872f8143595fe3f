// Writes the seed corpus of cue_sheet_fuzz: images as the tests write them (one BINARY file,
// data tracks, PREGAP, INDEX 00) and sheets of our own with WAVE files, gaps that end the file
// before, POSTGAP, ignored commands, CRLF line ends and a disc near the longest there can be.
// Files are kept to their first frames; the rest reads as zeros.

#include <string>
#include <vector>

#include "fuzz/file_bytes.h"
#include "fuzz/packed_disc_image.h"
#include "fuzz/scratch_folder.h"
#include "platform/mci/cd_wave_file.h"
#include "platform/mci/cue_sheet.h"
#include "platform/mci/drive.h"
#include "platform/mci/testing/disc_image_writer.h"

namespace {

using namespace tunedex;
using fuzzing::ImageFile;
using fuzzing::PackedDiscImage;

constexpr std::size_t kKeptBytes = 2 * kAudioFrameBytes;

// An image written by the tests' writer, its files cut to their first frames.
PackedDiscImage WrittenImage(const std::vector<testing::TrackSpec>& tracks) {
    fuzzing::EmptyScratchFolder();
    const auto sheetPath = testing::WriteDiscImage(fuzzing::ScratchFolder(), "disc", tracks);
    PackedDiscImage image{fuzzing::ReadFileBytes(sheetPath), {}};
    const CueParseResult parsed = ParseCueSheet(image.sheet);
    for (const CueFile& file : parsed.sheet->files) {
        const std::string bytes = fuzzing::ReadFileBytes(fuzzing::ScratchFolder() / file.name);
        image.files.push_back({bytes.size(), bytes.substr(0, kKeptBytes)});
    }
    return image;
}

ImageFile Binary(std::uint64_t frames) {
    return {frames * kAudioFrameBytes, std::string(kKeptBytes, '\x11')};
}

ImageFile Wave(std::uint32_t frames) {
    const std::uint32_t bytes = frames * kAudioFrameBytes;
    return {44u + bytes, CdWaveHeader(bytes) + std::string(kKeptBytes, '\x22')};
}

std::vector<PackedDiscImage> Seeds() {
    std::vector<PackedDiscImage> seeds = {
        WrittenImage({{300}}),
        WrittenImage({{100}, {50, true, 75}}),
        WrittenImage({{40, false, 0, 10}, {30, false, 20, 5}, {20}}),
    };
    seeds.push_back(
        {"FILE \"a.wav\" WAVE\n"
         "  TRACK 01 AUDIO\n"
         "    INDEX 01 00:00:00\n"
         "FILE \"b.wav\" WAVE\n"
         "  TRACK 02 AUDIO\n"
         "    INDEX 00 00:00:00\n"
         "    INDEX 01 00:00:10\n"
         "    POSTGAP 00:02:00\n",
         {Wave(120), Wave(90)}});
    seeds.push_back(
        {"\xEF\xBB\xBFREM GENRE Test\r\n"
         "PERFORMER \"Someone\"\r\n"
         "TITLE \"Gaps\"\r\n"
         "FILE \"a.bin\" BINARY\r\n"
         "  TRACK 01 AUDIO\r\n"
         "    FLAGS DCP\r\n"
         "    INDEX 01 00:00:00\r\n"
         "  TRACK 02 AUDIO\r\n"
         "    INDEX 00 00:01:00\r\n"
         "FILE \"b.bin\" BINARY\r\n"
         "    INDEX 01 00:00:00\r\n"
         "    INDEX 02 00:00:30\r\n",
         {Binary(100), Binary(80)}});
    seeds.push_back(
        {"FILE \"data.bin\" BINARY\n"
         "  TRACK 01 MODE1/2048\n"
         "    INDEX 01 00:00:00\n"
         "  TRACK 02 MODE2/2336\n"
         "    INDEX 01 00:01:00\n"
         "  TRACK 03 AUDIO\n"
         "    PREGAP 00:02:00\n"
         "    INDEX 01 00:02:00\n",
         {{2048 * 75 + 2336 * 75 + 2352 * 10, std::string(kKeptBytes, '\x33')}}});
    // Just under the longest disc the device can count in milliseconds.
    seeds.push_back(
        {"FILE \"long.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n"
         "    INDEX 01 00:00:00\n",
         {Binary(2'147'000)}});
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> packed;
    for (const PackedDiscImage& seed : Seeds()) packed.push_back(fuzzing::PackDiscImage(seed));
    fuzzing::EmptyScratchFolder();
    std::filesystem::remove(fuzzing::ScratchFolder());
    return fuzzing::WriteSeedCorpus(argc, argv, packed);
}
