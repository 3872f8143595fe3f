#include "catalog/storage/catalog_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "catalog/isam/file_names.h"

namespace tunedex {
namespace {

// Renamed in this order, so the store, by which a catalog is known to exist, comes last.
constexpr const char* kSwapOrder[] = {".mp", ".nx", ".st"};
// What a file set may have beside its three files: its journal.
constexpr const char* kJournalExtension = ".jn";
constexpr const char* kMarkerExtension = ".swap";
constexpr const char* kPartSuffix = ".part";
constexpr std::string_view kConversionWord = "conversion\n";
constexpr std::string_view kSaveAsWord = "save as\n";

int64_t& StepsLeft() {
    static int64_t left = 0;
    return left;
}

// Called after each step that changes the folder.
void Stepped() {
    int64_t& left = StepsLeft();
    if (left > 0 && --left == 0) std::_Exit(EXIT_SUCCESS);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string Failure(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

// A file of the catalog, spelled as its store is on disk (old catalogs are named in upper case).
std::string CatalogFile(const std::string& baseName, const char* extension) {
    return bt3::FileSetPath(baseName, extension);
}

std::string MarkerOf(const std::string& baseName) {
    return baseName + kMarkerExtension;
}

std::string_view WordOf(SwapKind kind) {
    return kind == SwapKind::kConversion ? kConversionWord : kSaveAsWord;
}

// Missing files are no failure: removing is all that is wanted.
void Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) Stepped();
}

void RemoveKept(const std::string& baseName) {
    for (const char* extension : kSwapOrder) Remove(SwapKeepBaseName(baseName) + extension);
}

// The marker, written and synced with its folder before any rename depends on it.
std::string WriteMarker(SwapKind kind, const std::string& baseName) {
    const std::string marker = MarkerOf(baseName);
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Failure(marker, errno);
    const std::string_view word = WordOf(kind);
    errno = 0;
    bool written = ::write(fd, word.data(), word.size()) == static_cast<ssize_t>(word.size());
    if (!written && errno == 0) errno = ENOSPC;
    written = written && ::fsync(fd) == 0;
    const int error = errno;
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(marker.c_str());
        return Failure(marker, error);
    }
    if (std::string reason = SyncFolderOf(baseName); !reason.empty()) {
        ::unlink(marker.c_str());
        return reason;
    }
    Stepped();
    return {};
}

// The kind the marker names; false when there is none, or one whose writing never ended.
bool ReadMarker(const std::string& baseName, SwapKind& kind) {
    const int fd = ::open(MarkerOf(baseName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char bytes[16] = {};
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    const std::string_view word(bytes, got > 0 ? static_cast<size_t>(got) : 0);
    if (word == kConversionWord)
        kind = SwapKind::kConversion;
    else if (word == kSaveAsWord)
        kind = SwapKind::kSaveAs;
    else
        return false;
    return true;
}

// The old files keep a second name, so a failed rename can put them back: a link where the
// file system has them, else the file itself is moved there (its catalog name comes back with
// the new file or the rollback).
std::string KeepOldFiles(const std::string& baseName) {
    const std::string keep = SwapKeepBaseName(baseName);
    for (const char* extension : kSwapOrder) {
        const std::string file = CatalogFile(baseName, extension);
        if (!Exists(file)) continue;
        if (::link(file.c_str(), (keep + extension).c_str()) != 0 &&
            std::rename(file.c_str(), (keep + extension).c_str()) != 0) {
            return Failure(keep + extension, errno);
        }
        Stepped();
    }
    return {};
}

// The old files' journal may hold the only lasting copy of their last saves: they are synced
// before it goes, so that a swap that puts them back finds them whole.
std::string SyncOldFiles(const std::string& baseName) {
    if (!Exists(CatalogFile(baseName, kJournalExtension))) return {};
    for (const char* extension : kSwapOrder) {
        const std::string file = CatalogFile(baseName, extension);
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            return Failure(file, errno);
        }
        const bool synced = ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        if (!synced) return Failure(file, error);
    }
    return {};
}

// Gives every name of the catalog its old file back; a name that had none loses the new one.
void PutOldFilesBack(const std::string& baseName, bool (&moved)[3]) {
    const std::string keep = SwapKeepBaseName(baseName);
    for (size_t i = 0; i < std::size(kSwapOrder); ++i) {
        const std::string file = CatalogFile(baseName, kSwapOrder[i]);
        const std::string kept = keep + kSwapOrder[i];
        if (Exists(kept)) {
            std::rename(kept.c_str(), file.c_str());
            ::unlink(kept.c_str());  // still there when both names were links of one file
        } else if (moved[i]) {
            ::unlink(file.c_str());
        }
    }
}

// Renames the new files over the catalog's. A swap stops at the first failure and gives its
// reason; finishing one begun earlier renames what is still there and goes on past failures.
std::string RenameNewFiles(SwapKind kind, const std::string& baseName, bool (&moved)[3],
                           bool finishing) {
    for (size_t i = 0; i < std::size(kSwapOrder); ++i) {
        const std::string source = SwapSourceFile(kind, baseName, kSwapOrder[i]);
        const std::string file = CatalogFile(baseName, kSwapOrder[i]);
        if (std::rename(source.c_str(), file.c_str()) == 0) {
            moved[i] = true;
            Stepped();
        } else if (!finishing) {
            return Failure(file, errno);
        }
    }
    return {};
}

// The renames are durable once the folder is; then the old files and the marker go.
void EndSwap(const std::string& baseName) {
    if (SyncFolderOf(baseName).empty()) Stepped();
    RemoveKept(baseName);
    Remove(MarkerOf(baseName));
    SyncFolderOf(baseName);
}

bool AnyFiles(const std::string& prefix) {
    for (const char* extension : kSwapOrder) {
        if (Exists(prefix + extension)) return true;
    }
    return false;
}

bool AnyParts(const std::string& baseName) {
    for (const char* extension : kSwapOrder) {
        if (Exists(SwapSourceFile(SwapKind::kSaveAs, baseName, extension))) return true;
    }
    return false;
}

// The state the older program's conversion left when killed between its renames.
bool OlderSwapBegun(const std::string& baseName) {
    const std::string keep = SwapKeepBaseName(baseName);
    const std::string temp = ConversionTempBaseName(baseName);
    for (const char* extension : kSwapOrder) {
        if (!Exists(keep + extension)) return false;
    }
    return Exists(temp + ".st") && !Exists(temp + ".mp");
}

void RemovePieces(const std::string& baseName) {
    const std::string temp = ConversionTempBaseName(baseName);
    for (const char* extension : kSwapOrder) {
        Remove(temp + extension);
        Remove(SwapSourceFile(SwapKind::kSaveAs, baseName, extension));
    }
    Remove(temp + kJournalExtension);
    RemoveKept(baseName);
}

}  // namespace

std::string ConversionTempBaseName(const std::string& baseName) {
    return baseName + "-cdtmp";
}

std::string SwapKeepBaseName(const std::string& baseName) {
    return baseName + "-cdold";
}

std::string SwapSourceFile(SwapKind kind, const std::string& baseName, const char* extension) {
    if (kind == SwapKind::kConversion) return ConversionTempBaseName(baseName) + extension;
    return CatalogFile(baseName, extension) + kPartSuffix;
}

std::string SyncFolderOf(const std::string& baseName) {
    std::filesystem::path folder = std::filesystem::path(baseName).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure(folder.string(), errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return result == 0 ? std::string() : Failure(folder.string(), error);
}

std::string SwapCatalogFiles(SwapKind kind, const std::string& baseName) {
    RemoveKept(baseName);
    if (std::string reason = WriteMarker(kind, baseName); !reason.empty()) return reason;
    bool moved[3] = {};
    // Synced under their own names: where the file system has no links, keeping moves them.
    std::string reason = SyncOldFiles(baseName);
    if (reason.empty()) reason = KeepOldFiles(baseName);
    if (reason.empty()) {
        const std::string journal = CatalogFile(baseName, kJournalExtension);
        if (::unlink(journal.c_str()) == 0)
            Stepped();
        else if (errno != ENOENT)
            reason = Failure(journal, errno);
    }
    if (reason.empty()) reason = RenameNewFiles(kind, baseName, moved, false);
    if (reason.empty()) {
        EndSwap(baseName);
        return {};
    }
    PutOldFilesBack(baseName, moved);
    ::unlink(MarkerOf(baseName).c_str());
    SyncFolderOf(baseName);
    return reason;
}

SwapLeftovers SettleCatalogSwap(const std::string& baseName) {
    SwapKind kind{};
    if (ReadMarker(baseName, kind)) {
        ::unlink(CatalogFile(baseName, kJournalExtension).c_str());
        bool moved[3] = {};
        RenameNewFiles(kind, baseName, moved, true);
        EndSwap(baseName);
        RemovePieces(baseName);
        return SwapLeftovers::kFinished;
    }
    if (OlderSwapBegun(baseName)) {
        bool none[3] = {};
        PutOldFilesBack(baseName, none);
        SyncFolderOf(baseName);
    }
    const std::string temp = ConversionTempBaseName(baseName);
    if (!AnyFiles(temp) && !Exists(temp + kJournalExtension) && !AnyParts(baseName) &&
        !AnyFiles(SwapKeepBaseName(baseName)) && !Exists(MarkerOf(baseName))) {
        return SwapLeftovers::kNone;
    }
    // A marker cut short by the kill: no rename came after it.
    Remove(MarkerOf(baseName));
    RemovePieces(baseName);
    SyncFolderOf(baseName);
    return SwapLeftovers::kRemoved;
}

namespace swap_faults {
void EndProcessAfterStep(int64_t n) {
    StepsLeft() = n;
}
}  // namespace swap_faults

}  // namespace tunedex
