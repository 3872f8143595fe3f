#include "tests/metadata/metadata_fixture.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/mci/disc_time.h"

namespace tunedex::testing {
namespace {

struct FolderCleanup {
    std::vector<std::filesystem::path> folders;
    ~FolderCleanup() {
        for (const auto& folder : folders) std::filesystem::remove_all(folder);
    }
};
FolderCleanup g_cleanup;

}  // namespace

std::filesystem::path FreshMetadataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "metadata-test-XXXXXX").string();
    std::filesystem::path folder = ::mkdtemp(pattern.data());
    g_cleanup.folders.push_back(folder);
    return folder;
}

std::filesystem::path WriteNamedImage(const std::filesystem::path& folder, const std::string& sheet,
                                      int frames) {
    std::ofstream(folder / "disc.bin", std::ios::binary)
        << std::string(static_cast<size_t>(frames) * kAudioFrameBytes, '\0');
    std::ofstream(folder / "disc.cue", std::ios::binary) << sheet;
    return folder / "disc.cue";
}

DiscKey KeyOfLayout(const DiscLayout& layout) {
    std::vector<int32_t> lengths;
    for (size_t t = 1; t <= layout.tracks.size(); ++t)
        lengths.push_back(TrackLengthMs(layout, static_cast<int>(t)));
    return MakeDiscKey(DiscLengthMs(layout), static_cast<int16_t>(layout.tracks.size()), lengths);
}

}  // namespace tunedex::testing
