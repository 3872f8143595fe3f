#include "recording/disc_folder.h"

#include "catalog/record/sounds_folder.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kCannotCreate = 27;  // "Cannot create directory: '%s'"
constexpr int kErrorCaption = 1;
constexpr int kLastSequence = 99;

bool Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

void TellCannotCreate(const std::filesystem::path& folder) {
    ShowMessageBox(MessageOwner::MainWindow, FormatText(LoadString(kCannotCreate), folder.c_str()),
                   LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
}

// Creates the folder unless it is there; false (after the message) when it cannot be made.
bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code code;
    if (std::filesystem::is_directory(folder, code)) return true;
    if (std::filesystem::create_directory(folder, code) && !code) return true;
    TellCannotCreate(folder);
    return false;
}

}  // namespace

std::optional<std::filesystem::path> PrepareDiscFolder(CurrentDisc& disc, std::int32_t discLengthMs,
                                                       const std::string& catalogBaseName) {
    const std::filesystem::path sounds = SoundsFolder(catalogBaseName);
    if (!MakeFolder(sounds)) return std::nullopt;

    if (const auto kept = WaveFolderPath(sounds, disc.waveFolder)) {
        std::error_code ignored;
        std::filesystem::create_directory(kept->parent_path(), ignored);
        std::filesystem::create_directory(*kept, ignored);
        return kept;
    }

    std::filesystem::path last;
    for (int sequence = 1; sequence <= kLastSequence; ++sequence) {
        const std::string name =
            MakeWaveFolderName(disc.artist, disc.title, discLengthMs, sequence);
        const auto candidate = WaveFolderPath(sounds, name);
        if (!candidate) return std::nullopt;
        if (sequence == 1 && !MakeFolder(candidate->parent_path())) return std::nullopt;
        last = *candidate;
        if (Exists(*candidate)) continue;
        if (!MakeFolder(*candidate)) return std::nullopt;
        disc.waveFolder = name;
        return candidate;
    }
    TellCannotCreate(last);  // every number is taken
    return std::nullopt;
}

}  // namespace tunedex
