// Opening and closing a file set: the checks on opening, the open counts and the owner
// field, updated only under the header locks.

#include <filesystem>
#include <memory>
#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/bt3_file.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/file_layout.h"
#include "catalog/isam/file_names.h"
#include "catalog/isam/journal.h"
#include "catalog/isam/process_number.h"
#include "catalog/isam/recovery.h"
#include "catalog/isam/root_pages.h"

namespace tunedex {
namespace {

using namespace bt3;

// Every file's header lies within its first page.
constexpr int64_t kHeaderPage = 4096;

// Holds both header locks, mapper first, for as long as it lives.
class HeaderLocks {
public:
    explicit HeaderLocks(Bt3File& file) : file_(file) {
        mapperLocked_ = file_.store.MapperFile().LockHeader();
        indexLocked_ = mapperLocked_ && file_.indexes.File().LockHeader();
    }
    ~HeaderLocks() {
        if (indexLocked_) file_.indexes.File().UnlockHeader();
        if (mapperLocked_) file_.store.MapperFile().UnlockHeader();
    }
    bool Held() const { return indexLocked_; }

private:
    Bt3File& file_;
    bool mapperLocked_ = false;
    bool indexLocked_ = false;
};

int16_t StateToWrite(bool leftChanging) {
    return leftChanging ? kStateChanging : kStateClean;
}

// Both owner fields must be clear or ours.
bool OwnedByOther(const Bt3File& file) {
    const int16_t mine = file.processNumber;
    return (file.indexes.Owner() != 0 && file.indexes.Owner() != mine) ||
           (file.store.Owner() != 0 && file.store.Owner() != mine);
}

// With the whole-open lock held for writing no other open is inside: the journal's records
// are played back, and marks left on the headers come from one that ended without closing.
int RecoverIfLeftChanging(Bt3File& file) {
    const FileSetFiles files = FilesOf(file);
    bool undone = false;
    if (const int error = file.journal.Resume(files, undone)) return error;
    bool marked = false;
    if (const int error = ReadMarks(files, marked)) return error;
    if (!marked && !undone) return kNoError;
    // The check clears marks and a rebuild writes outside the journal: the files are synced
    // and the journal goes first, so that nothing is played back over them.
    if (const int error = file.journal.Close(files, true)) return error;
    return RecoverFileSet(file.baseName, files, undone, LastRecovery());
}

// A reader over a journal reads the files as the journal leaves them; one of the older build
// takes back a change left unfinished, which is told.
int ReadAsTheJournalLeaves(Bt3File& file) {
    const FileSetFiles files = FilesOf(file);
    LeftJournal journal;
    bool fits = false;
    if (const int error = FindLeftJournal(file.journal.Path(), files, journal, fits)) return error;
    if (!fits) return kNoError;
    bool changed = false;
    if (const int error = ApplyInMemory(journal, files, changed)) return error;
    if (!journal.undo) return kNoError;
    LastRecovery().kind = kBt3UndoneInMemory;
    file.readAsUndone = true;
    return kNoError;
}

// Read cold, the three headers and then the roots are each waited for in turn. When the first
// header is not in memory, the kernel is asked for the headers at once, and for the roots as
// soon as the index header tells where they are; true then.
bool AskForHeadersWhenCold(Bt3File& file) {
    uint8_t first = 0;
    if (file.store.StoreFile().ReadIfCachedAt(0, &first, 1)) return false;
    for (const DiskFile* disk : FilesOf(file)) disk->WillNeed(0, kHeaderPage);
    return true;
}

int OpenFiles(Bt3File& file, int mode) {
    const std::string& base = file.baseName;
    const FileSetNames& names = file.names;
    const bool readOnly = !(mode & kBt3ReadWrite);
    if (FileExists(names.Path(".dt"))) return kBadFileType;
    if (!names.StoreFound()) return kNoSuchFile;
    // Only a writer marks the files with its number; a reader on read-only media needs none.
    if (!readOnly) {
        file.processNumber = ProcessNumber(std::filesystem::path(base).parent_path().string());
        if (file.processNumber == 0) return kOpenFailed;
    }
    if (const int error = file.indexes.OpenFile(names.Path(".nx"), readOnly)) return error;
    file.indexes.File().Identity(file.device, file.inode);
    if (IsOpenElsewhere(file)) {
        // One process, one handle per file set: two handles' caches would overwrite each other.
        Raise(kOwnedByOther);
        return kLockFailed;
    }
    // Writers hold the file set alone; readers share it with readers.
    if (!file.indexes.File().HoldOpenLock(!readOnly)) {
        Raise(kOwnedByOther);
        return kLockFailed;
    }
    // The lengths as the last holder left them, not as they were before the lock: the other
    // files are opened only now.
    if (!file.indexes.File().Refresh()) return kDiskRead;
    if (const int error = file.store.OpenFiles(names.Path(".mp"), names.Path(".st"), readOnly)) {
        return error;
    }
    const bool cold = AskForHeadersWhenCold(file);
    if (const int error = readOnly ? ReadAsTheJournalLeaves(file) : RecoverIfLeftChanging(file)) {
        return error;
    }

    // The headers are read, checked and written back under the locks.
    HeaderLocks locks(file);
    if (!locks.Held()) return kLockFailed;
    bool storeChanging = false, indexChanging = false;
    if (const int error = file.store.ReadHeaders(storeChanging)) return error;
    if (const int error = file.indexes.ReadHeader(file.store.Keys(), indexChanging)) return error;
    if (cold) file.indexes.AskForRoots(file.store.Keys().size());
    if (!readOnly && OwnedByOther(file)) {
        Raise(kOwnedByOther);
        return kLockFailed;
    }
    const int32_t records = file.store.RecordCount();
    for (size_t k = 0; k < file.store.Keys().size(); ++k) {
        if (file.indexes.KeyCount(static_cast<int>(k)) != records) return kCountMismatch;
    }
    if (const int error = CheckRootPages(file.indexes, file.store.Keys().size())) return error;
    if (indexChanging) Raise(kCorruption);
    if (storeChanging) Raise(kStoreCorrupt);
    file.indexLeftChanging = indexChanging;
    file.storeLeftChanging = storeChanging;
    if (indexChanging || storeChanging)
        file.readOnlyError = indexChanging ? kCorruption : kStoreCorrupt;
    else if (readOnly)
        file.readOnlyError = kReadOnlyWrite;

    for (size_t k = 0; k < file.store.Keys().size(); ++k) {
        file.trees.emplace_back(file.indexes, static_cast<int>(k), file.store.Keys()[k]);
    }
    // A reader leaves the files exactly as they are.
    if (readOnly) return kNoError;
    file.store.SetOpenCount(file.store.OpenCount() + 1);
    file.indexes.SetOpenCount(file.indexes.OpenCount() + 1);
    if (mode & kBt3Exclusive) file.indexes.SetOwner(file.processNumber);
    if (const int error = file.store.WriteHeader(StateToWrite(file.storeLeftChanging))) {
        return error;
    }
    if (const int error = file.indexes.WriteHeader(StateToWrite(file.indexLeftChanging))) {
        return error;
    }
    file.writable = true;
    return kNoError;
}

Bt3Handle Open(const char* baseName, int mode) {
    LastRecovery() = Bt3Recovery{};
    if (baseName == nullptr || *baseName == '\0') {
        Raise(kBadArguments);
        return nullptr;
    }
    auto file = std::make_unique<Bt3File>(baseName, bt3::FileSetNames(baseName));
    if (const int error = OpenFiles(*file, mode)) {
        Raise(error);
        return nullptr;
    }
    RegisterHandle(file.get());
    return file.release();
}

// Gives back the open count and the owner and marks the headers clean, only over changes
// that are in the journal: a group still held goes in one commit with the marks; otherwise
// every change was committed already, and the marks follow on their own. The journal stays
// for the next open, but after a handle that commits in groups (import, rewrites, a
// conversion's new files), whose files are synced and the journal removed, as a swap of
// files needs them. 0 or the error number.
int CloseHeaders(Bt3File& file) {
    HeaderLocks locks(file);
    if (!locks.Held()) return kLockFailed;
    if (file.store.ReloadSharedFields() || file.indexes.ReloadSharedFields()) return kDiskRead;
    file.store.SetOpenCount(file.store.OpenCount() - 1);
    file.indexes.SetOpenCount(file.indexes.OpenCount() - 1);
    if (file.indexes.Owner() == file.processNumber) file.indexes.SetOwner(0);
    const bool groupHeld = file.indexes.File().InBatch();
    const int storeError = file.store.WriteHeader(StateToWrite(file.storeLeftChanging));
    const int indexError = file.indexes.WriteHeader(StateToWrite(file.indexLeftChanging));
    if (storeError || indexError) return storeError ? storeError : indexError;
    if (groupHeld) {
        if (const int error = CommitGroup(file)) return error;
    }
    return file.journal.Close(FilesOf(file), file.groupCommits);
}

int16_t Close(Bt3Handle handle) {
    if (!IsOpenHandle(handle)) return static_cast<int16_t>(Raise(kBadHandle));
    std::unique_ptr<Bt3File> file(handle);
    UnregisterHandle(handle);
    file->readAhead.Stop();
    int error = kNoError;
    // A change that could not be taken back when it failed is taken back now; its marks stay
    // for the next open to clear.
    if (file->writable) {
        error = file->needsRecovery ? file->journal.TakeBackLeft(FilesOf(*file))
                                    : CloseHeaders(*file);
    }
    const int storeClose = file->store.Close();
    const int indexClose = file->indexes.Close();
    if (error == kNoError) error = storeClose ? storeClose : indexClose;
    return error == kNoError ? int16_t{0} : static_cast<int16_t>(Raise(error));
}

}  // namespace

Bt3Handle bt3Open(const char* baseName, int mode) {
    return Guarded([&] { return Open(baseName, mode); }, Bt3Handle{nullptr});
}

const Bt3Recovery& bt3LastRecovery() {
    return LastRecovery();
}

int16_t bt3LeftUnclosed(Bt3Handle handle) {
    if (!IsOpenHandle(handle)) return static_cast<int16_t>(Raise(kBadHandle));
    const Bt3File& file = *handle;
    if (file.writable) return 0;
    // A reader writes no marks: those in its headers were left by another open.
    const bool marked = file.indexLeftChanging || file.storeLeftChanging ||
                        file.indexes.OpenCount() != 0 || file.indexes.Owner() != 0 ||
                        file.store.OpenCount() != 0 || file.store.Owner() != 0 || file.readAsUndone;
    return marked ? 1 : 0;
}

int16_t bt3Close(Bt3Handle handle) {
    return Guarded([&] { return Close(handle); }, int16_t{-1});
}

}  // namespace tunedex
