#include "app/startup/prepare_start.h"

#include <filesystem>
#include <string>

#include "app/settings/settings_file.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/file_locking.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kLockingMissingText = 66;
constexpr int kCatalogCorruptedText = 68;
constexpr int kReadOnlyCatalogText = 103;

void StopWith(const std::string& text) {
    ShowMessageBox(MessageOwner::None, text, LoadString(kProgramCaptionString),
                   MB_OK | MB_ICONSTOP);
}

// False when start-up ends; `damaged` when the library's error could mean a damaged catalog.
bool TakeCurrentRecordBuffer(AppState& state, bool& damaged) {
    CatalogStorage storage;
    if (OpenCatalog(storage, state.catalogBaseName) != 0) {
        damaged = storage.failure == OpenFailure::kLibrary;
        return false;
    }
    state.currentDisc.currentRecordBuffer = TakeRecordBuffer(storage.catalogHandle);
    CloseCatalog(storage);
    if (!state.currentDisc.currentRecordBuffer) {
        ShowMessageBox(MessageOwner::None, LoadString(12), LoadString(1), MB_OK);
        return false;
    }
    return true;
}

}  // namespace

bool PrepareStart(AppState& state) {
    std::error_code ignored;
    std::filesystem::create_directories(state.paths.dataDirectory, ignored);
    std::filesystem::create_directories(state.paths.settingsFile.parent_path(), ignored);
    // Before the first open takes this process's number: not from wherever it was started.
    bt3SetCounterFolder(state.paths.dataDirectory.c_str());

    // The lock test runs where the catalog lives, so it waits for the command line.
    const std::string& base = state.catalogBaseName;
    if (!CheckFileLocking(std::filesystem::path(base).parent_path())) {
        StopWith(LoadString(kLockingMissingText));
        return false;
    }

    state.settings = LoadSettings(state.paths.settingsFile);
    state.player = InitialPlayerState(state.settings);  // lap mode, repeat from AutoRepeat

    // A name the catalog's files cannot have is told as it is, not as a damaged catalog.
    if (const std::string problem = CatalogNameProblem(base); !problem.empty()) {
        StopWith(problem);
        return false;
    }
    // In use, full disk, no regular file: the user has been told so and did not retry.
    if (bool damaged = false; !TakeCurrentRecordBuffer(state, damaged)) {
        if (damaged) {
            StopWith(FormatText(LoadString(kCatalogCorruptedText), base.c_str(), base.c_str()));
        }
        return false;
    }
    // Every later action opens it read-only again; the user hears of it once.
    if (CatalogIsReadOnly(base)) {
        ShowMessageBox(MessageOwner::None,
                       FormatText(LoadString(kReadOnlyCatalogText), base.c_str()),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONWARNING);
    }
    return true;
}

}  // namespace tunedex
