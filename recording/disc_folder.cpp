#include "recording/disc_folder.h"

#include "catalog/record/sounds_folder.h"

namespace tunedex {
namespace {

constexpr int kCannotCreate = 27;  // "Cannot create directory: '%s'"
constexpr int kLastSequence = 99;

bool Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

Result CannotCreate(const std::filesystem::path& folder) {
    return Message{kCannotCreate, {folder.string()}};
}

// Creates the folder unless it is there.
Result MakeFolder(const std::filesystem::path& folder) {
    std::error_code code;
    if (std::filesystem::is_directory(folder, code)) return {};
    if (std::filesystem::create_directory(folder, code) && !code) return {};
    return CannotCreate(folder);
}

}  // namespace

Result PrepareDiscFolder(CurrentDisc& disc, std::int32_t discLengthMs,
                         const std::string& catalogBaseName, std::filesystem::path& folder) {
    folder.clear();
    const std::filesystem::path sounds = SoundsFolder(catalogBaseName);
    if (Result made = MakeFolder(sounds); made.Failed()) return made;

    if (const auto kept = WaveFolderPath(sounds, disc.waveFolder)) {
        std::error_code ignored;
        std::filesystem::create_directory(kept->parent_path(), ignored);
        std::filesystem::create_directory(*kept, ignored);
        folder = *kept;
        return {};
    }

    std::filesystem::path last;
    for (int sequence = 1; sequence <= kLastSequence; ++sequence) {
        const std::string name =
            MakeWaveFolderName(disc.artist, disc.title, discLengthMs, sequence);
        const auto candidate = WaveFolderPath(sounds, name);
        if (!candidate) return {};
        if (sequence == 1) {
            if (Result made = MakeFolder(candidate->parent_path()); made.Failed()) return made;
        }
        last = *candidate;
        if (Exists(*candidate)) continue;
        if (Result made = MakeFolder(*candidate); made.Failed()) return made;
        disc.waveFolder = name;
        folder = *candidate;
        return {};
    }
    return CannotCreate(last);  // every number is taken
}

}  // namespace tunedex
