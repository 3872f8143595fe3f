// Opens a mutated disc image as "Load disc image..." does: the sheet and the files it names are
// written into the scratch folder, DiscImage::Open reads them, and the disc is read as the
// player reads it. An opened image must hold the sheet's tracks in order, inside the disc, and
// every frame from track 1's lead-in to the lead-out must be readable; a refusal must say why.
// Anything else, a crash or an out-of-bounds access is a finding.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/file_bytes.h"
#include "fuzz/packed_disc_image.h"
#include "fuzz/require.h"
#include "fuzz/scratch_folder.h"
#include "platform/mci/cue_sheet.h"
#include "platform/mci/disc_image.h"

namespace {

using namespace tunedex;

constexpr std::uint64_t kLargestFile = std::uint64_t{8} << 30;  // more than the longest disc
constexpr std::int32_t kChunkFrames = 75;
constexpr std::int32_t kFramesReadWhole = 4 * kChunkFrames;  // shorter discs are read whole

// A name that would reach a file outside the scratch folder.
bool LeadsOutside(const std::string& name) {
    return name.find('/') != std::string::npos || name == "..";
}

// The names of the sheet's files, each once, in the order the sheet first names them, and
// whether one of them leads outside.
std::vector<std::string> NamedFiles(const CueSheet& sheet, bool& outside) {
    std::vector<std::string> names;
    outside = false;
    for (const CueFile& file : sheet.files) {
        outside = outside || LeadsOutside(file.name);
        if (std::find(names.begin(), names.end(), file.name) == names.end())
            names.push_back(file.name);
    }
    return names;
}

void WriteImageFile(const std::string& name, const fuzzing::ImageFile& file) {
    if (name.empty() || name == ".") return;
    const std::filesystem::path path = fuzzing::ScratchFolder() / name;
    fuzzing::WriteFileBytes(path, file.bytes);
    std::error_code ignored;
    std::filesystem::resize_file(path, std::min(file.size, kLargestFile), ignored);
}

void CheckLayout(const DiscLayout& layout, const CueSheet& sheet) {
    FUZZ_REQUIRE(layout.tracks.size() == sheet.tracks.size());
    std::int32_t previous = kFirstTrackFrame - 1;
    for (std::size_t i = 0; i < layout.tracks.size(); ++i) {
        FUZZ_REQUIRE(layout.tracks[i].startFrame > previous);
        FUZZ_REQUIRE(layout.tracks[i].audio == sheet.tracks[i].audio);
        previous = layout.tracks[i].startFrame;
    }
    FUZZ_REQUIRE(previous < layout.leadOutFrame);
}

void ReadDisc(const DiscImage& image) {
    static std::vector<char> buffer(std::size_t(kChunkFrames) * kAudioFrameBytes);
    const std::int32_t leadOut = image.Layout().leadOutFrame;
    const auto read = [&](std::int32_t frame, std::int32_t count) {
        return image.ReadAudio(frame, count, buffer.data());
    };
    for (const DiscTrack& track : image.Layout().tracks) {
        FUZZ_REQUIRE(read(track.startFrame, std::min(4, leadOut - track.startFrame)));
        if (track.startFrame > kFirstTrackFrame) FUZZ_REQUIRE(read(track.startFrame - 1, 2));
    }
    FUZZ_REQUIRE(read(leadOut - 1, 1));
    FUZZ_REQUIRE(!read(leadOut, 1));
    FUZZ_REQUIRE(!read(kFirstTrackFrame - 1, 1));
    if (leadOut - kFirstTrackFrame > kFramesReadWhole) return;
    for (std::int32_t frame = kFirstTrackFrame; frame < leadOut; frame += kChunkFrames)
        FUZZ_REQUIRE(read(frame, std::min(kChunkFrames, leadOut - frame)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::PackedDiscImage input = fuzzing::UnpackDiscImage(data, size);
    const CueParseResult parsed = ParseCueSheet(input.sheet);
    std::vector<std::string> names;
    if (parsed.sheet) {
        bool outside = false;
        names = NamedFiles(*parsed.sheet, outside);
        if (outside) return 0;
    }
    fuzzing::EmptyScratchFolder();
    for (std::size_t i = 0; i < names.size() && i < input.files.size(); ++i)
        WriteImageFile(names[i], input.files[i]);
    // Last, so that a sheet naming itself finds itself.
    const std::filesystem::path sheetPath = fuzzing::ScratchFolder() / "disc.cue";
    fuzzing::WriteFileBytes(sheetPath, input.sheet);

    std::string error;
    const auto image = DiscImage::Open(sheetPath, error);
    if (!image) {
        FUZZ_REQUIRE(!error.empty());
        return 0;
    }
    FUZZ_REQUIRE(parsed.sheet.has_value());
    CheckLayout(image->Layout(), *parsed.sheet);
    ReadDisc(*image);
    return 0;
}
