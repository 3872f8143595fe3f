#include "catalog/storage/catalog_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "catalog/isam/file_names.h"
#include "catalog/storage/catalog_swap.h"
#include "platform/message_box.h"
#include "resources/show_result.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;
constexpr int kWarningCaption = 2;

constexpr int kNoFileNameText = 101;
constexpr int kMissingFolderText = 102;
constexpr int kRebuiltText = 104;
constexpr int kUndoneInMemoryText = 200;
constexpr int kPiecesRemovedText = 256;
constexpr int kDamagedText = 257;

// The library's errors that mean broken files rather than a lock, a full disk or a missing
// file: bad record numbers and pointers, broken pages, records that fail their checks, and
// mapper, store and indexes that disagree.
constexpr int kDamageErrors[] = {132, 141, 142, 350, 352, 362, 435, 436, 438, 441};

bool StoreExists(const std::string& baseName) {
    struct stat status {};
    return ::stat(bt3::FileSetPath(baseName, ".st").c_str(), &status) == 0;
}

// Checked with the ids that open() uses. A missing file is the library's to report.
bool Unwritable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

std::filesystem::path FolderOf(const std::string& baseName) {
    const std::filesystem::path folder = std::filesystem::path(baseName).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A file set that only needed its marks cleared is put right silently; a rebuilt one is told,
// with where the files as they were are kept; one read as its journal leaves it is told once,
// as every later action reads it so again.
void TellRecovery(const std::string& baseName) {
    const Bt3Recovery& recovery = bt3LastRecovery();
    if (recovery.kind == kBt3UndoneInMemory) {
        static std::set<std::string> told;
        if (!told.insert(baseName).second) return;
        ShowMessageBox(MessageOwner::MainWindow,
                       FormatText(LoadString(kUndoneInMemoryText), baseName.c_str()),
                       LoadString(kWarningCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    if (recovery.kind != kBt3Rebuilt) return;
    ShowMessageBox(MessageOwner::MainWindow,
                   FormatText(LoadString(kRebuiltText), baseName.c_str(),
                              static_cast<long>(recovery.recordsKept),
                              static_cast<long>(recovery.recordsDropped), recovery.copyBase),
                   LoadString(kWarningCaption), MB_OK | MB_ICONWARNING);
}

}  // namespace

const Bt3KeyPart CatalogKeyTable[5] = {
    {2, 18, kBt3KeyBytes},                       // DiscKey
    {20, 51, kBt3KeyText | kBt3KeyDuplicates},   // artist
    {71, 51, kBt3KeyText | kBt3KeyDuplicates},   // title
    {153, 8, kBt3KeyBytes | kBt3KeyDuplicates},  // purchase date
    {-1, -1, -1},
};

namespace {

bool CreateQuietly(const std::string& baseName) {
    return bt3VlCreate(baseName.c_str(), CatalogKeyTable, kCatalogMinRecordLength,
                       kCatalogMaxRecordLength, kCatalogGranule) == 0;
}

// Puts right what an interrupted swap of the files left, telling the user when no catalog is
// left.
void SettleSwap(const std::string& baseName) {
    if (SettleCatalogSwap(baseName) == SwapLeftovers::kRemoved && !StoreExists(baseName)) {
        ShowMessageBox(MessageOwner::MainWindow,
                       FormatText(LoadString(kPiecesRemovedText), baseName.c_str()),
                       LoadString(kWarningCaption), MB_OK | MB_ICONWARNING);
    }
}

}  // namespace

Message CatalogErrorMessage() {
    return Message{
        kTextAsGivenString, {std::string(bt3ErrText())}, kErrorCaption, MB_ICONINFORMATION};
}

void ShowCatalogError() {
    ShowResult(CatalogErrorMessage(), MessageOwner::MainWindow);
}

std::string CatalogDamageText(const std::string& baseName) {
    const int error = bt3ErrNum();
    for (const int damage : kDamageErrors) {
        if (damage == error) {
            return FormatText(LoadString(kDamagedText), baseName.c_str(), baseName.c_str());
        }
    }
    return {};
}

void TellWalkStopped(const std::string& baseName) {
    const std::string damage = CatalogDamageText(baseName);
    if (damage.empty()) {
        ShowCatalogError();
        return;
    }
    ShowMessageBox(MessageOwner::MainWindow, damage, LoadString(kErrorCaption),
                   MB_OK | MB_ICONSTOP);
}

int CreateCatalog(const std::string& baseName) {
    if (!CreateQuietly(baseName)) {
        ShowCatalogError();
        return -1;
    }
    return 0;
}

int OpenCatalog(CatalogStorage& storage, const std::string& baseName) {
    storage.catalogIsOpen = 0;
    storage.failure = OpenFailure::kLibrary;
    SettleSwap(baseName);
    for (;;) {
        const bool exists = StoreExists(baseName) || CreateQuietly(baseName);
        if (exists) {
            const int mode = CatalogIsReadOnly(baseName) ? kCatalogReadOnlyMode : kCatalogOpenMode;
            storage.catalogHandle = bt3Open(baseName.c_str(), mode);
            if (storage.catalogHandle != nullptr) {
                storage.catalogIsOpen = 1;
                TellRecovery(baseName);
                return 0;
            }
        }
        const OpenFailureCause cause = DiagnoseOpenFailure(baseName, bt3ErrNum());
        storage.failure = cause.kind;
        if (cause.kind == OpenFailure::kLibrary) {
            if (!exists) ShowCatalogError();
            break;
        }
        const bool retry =
            cause.kind == OpenFailure::kInUse || cause.kind == OpenFailure::kDiskFull;
        const int answer =
            ShowMessageBox(MessageOwner::MainWindow, cause.text, LoadString(kErrorCaption),
                           retry ? MB_RETRYCANCEL | MB_ICONWARNING : MB_OK | MB_ICONSTOP);
        if (answer != IDRETRY) return -1;
    }
    ShowCatalogError();
    return -1;
}

int OpenCatalogToRead(CatalogStorage& storage, const std::string& baseName) {
    storage.catalogIsOpen = 0;
    storage.failure = OpenFailure::kLibrary;
    SettleSwap(baseName);
    if (StoreExists(baseName)) {
        const Bt3Handle handle = bt3Open(baseName.c_str(), kCatalogReadOnlyMode);
        if (handle != nullptr && bt3LeftUnclosed(handle) == 0) {
            storage.catalogHandle = handle;
            storage.catalogIsOpen = 1;
            return 0;
        }
        if (handle != nullptr) bt3Close(handle);
    }
    // Missing, left unclosed, in use or damaged: as an opening for writing meets it.
    return OpenCatalog(storage, baseName);
}

std::string CatalogNameProblem(const std::string& baseName) {
    const std::filesystem::path path(baseName);
    const std::string name = path.filename().string();
    // The files would be ".st", ".nx" and ".mp" of the folder: hidden and nameless.
    if (name.empty() || name == "." || name == "..") {
        return FormatText(LoadString(kNoFileNameText), baseName.c_str());
    }
    std::error_code code;
    const std::filesystem::path folder = FolderOf(baseName);
    if (std::filesystem::status(folder, code).type() == std::filesystem::file_type::not_found) {
        return FormatText(LoadString(kMissingFolderText), baseName.c_str(), folder.c_str());
    }
    return {};
}

bool CatalogIsReadOnly(const std::string& baseName) {
    const bt3::FileSetNames names(baseName);
    return Unwritable(FolderOf(baseName).string()) || Unwritable(names.Path(".st")) ||
           Unwritable(names.Path(".nx")) || Unwritable(names.Path(".mp"));
}

Result TryCloseCatalog(CatalogStorage& storage) {
    if (!storage.catalogIsOpen) return {};
    if (bt3Close(storage.catalogHandle) != 0) return CatalogErrorMessage();
    storage.catalogIsOpen = 0;
    storage.catalogHandle = nullptr;
    return {};
}

void CloseCatalog(CatalogStorage& storage) {
    ShowResult(TryCloseCatalog(storage), MessageOwner::MainWindow);
}

}  // namespace tunedex
