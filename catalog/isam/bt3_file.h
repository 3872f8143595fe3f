#pragma once

// What a handle holds: the open files, the current index and record, and the position
// status; plus the steps the operations share.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "catalog/isam/background_read_ahead.h"
#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/btree.h"
#include "catalog/isam/file_names.h"
#include "catalog/isam/index_file.h"
#include "catalog/isam/journal.h"
#include "catalog/isam/record_store.h"

namespace tunedex {

struct Bt3File {
    Bt3File(const std::string& base, const bt3::FileSetNames& lookedUp)
        : baseName(base), names(lookedUp), journal(lookedUp.Path(".jn")) {}

    std::string baseName;
    bt3::FileSetNames names;  // looked up once, at the open
    bt3::RecordStore store;
    bt3::IndexFile indexes;
    bt3::Journal journal;
    // A failed change could not be taken back yet (the close tries again), or the headers
    // could not be read again. Nothing more is written through this handle.
    bool needsRecovery = false;
    bool writable = false;          // opened for writing, its open count and owner taken
    std::vector<bt3::BTree> trees;  // one per key, over `indexes`
    int16_t processNumber = 0;
    // Left in the middle of a change: opened for reading only, and marked so until repaired.
    bool indexLeftChanging = false;
    bool storeLeftChanging = false;
    bool readAsUndone = false;  // a reader over a journal left behind
    int readOnlyError = 0;  // what a change fails with; 0 when changes are allowed
    uint64_t device = 0;
    uint64_t inode = 0;
    // Whether changes are committed in groups (bt3GroupCommits); the changes held in the files'
    // batches since the last commit.
    bool groupCommits = false;
    int groupChanges = 0;
    bool callKept = false;  // the changing call under way has kept its writes in the group

    int currentIndex = 0;
    int32_t currentAddress = 0;  // 0: no current record
    int32_t currentSerial = 0;
    bool currentRead = false;  // read or added through this handle since it became current
    std::string cursorKey;     // its stored key in the current index
    bt3::TreePath path;        // to its entry in the current index
    int pathIndex = -1;        // the index `path` is for; -1: none
    int16_t status = kBt3SameKey;
    // The status bt3Next gives when it reads an unread current record: whether its key
    // equals that of the deleted record before it.
    int16_t unreadStatus = kBt3DifferentKey;

    // Reused between reads so that a walk does not allocate for every record.
    std::vector<uint8_t> recordScratch;
    int32_t scratchAddress = 0;  // whose stored bytes recordScratch holds; 0: none
    std::string keyScratch;
    std::vector<int32_t> prefetchScratch;
    // Declared last: stopped before the files close.
    bt3::BackgroundReadAhead readAhead;
};

namespace bt3 {

// True for a handle that bt3Open returned and bt3Close has not taken back.
bool IsOpenHandle(const Bt3File* handle);
// Another open handle on the same files in this process.
bool IsOpenElsewhere(const Bt3File& file);
void RegisterHandle(Bt3File* handle);
void UnregisterHandle(Bt3File* handle);

std::vector<std::string> KeysOf(const Bt3File& file, const uint8_t* userBytes, int length,
                                int32_t serial);
// The stored keys of the record at `address`, as its files hold it; 0 or the error number.
int StoredKeys(Bt3File& file, int32_t address, std::vector<std::string>& keys,
               int* length = nullptr);

// Reads the record at `address` into `buffer` (refused when it does not fit) and makes it the
// current record; `expectedKey` is the current index's entry it was reached through, if any.
// Its length, or the negated error number.
int ReadCurrent(Bt3File& file, int32_t address, const std::string* expectedKey, char* buffer);

bt3::FileSetFiles FilesOf(Bt3File& file);

// Ends a changing call: writes the headers that changed into the batches and commits them;
// with group commits, the call's writes join those of the calls before it, and the group is
// committed once it holds kGroupChanges changes, at close at the latest. On
// failure the files and the handle are as before the call (a failed commit of the group:
// as before the group, and nothing more is written through the handle).
int Finish(Bt3File& file);
// Commits the group held in the batches, if any; 0 or the error number.
int CommitGroup(Bt3File& file);
constexpr int kGroupChanges = 1000;

// Holds the writes of one changing call in the files' batches; what Finish does not keep is
// forgotten when the scope ends, in the files and in memory.
class ChangeScope {
public:
    explicit ChangeScope(Bt3File& file);
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    Bt3File& file_;
};

// Raises `error` at the caller's place and gives the -1 that failed operations return.
int16_t Fail(int error, unsigned line = __builtin_LINE(),
             const char* sourceFile = __builtin_FILE());

// Checks common to the operations; 0 or the error number.
int CheckBuffer(const char* buffer);
int CheckHandleAndBuffer(const Bt3File* file, const char* buffer);
int CheckWritable(const Bt3File& file);
int CheckRecordLength(const Bt3File& file, const char* buffer, int length);

// Runs an operation so that running out of memory is a library error, never an exception.
template <class Operation>
auto Guarded(Operation operation, decltype(operation()) onFailure, unsigned line = __builtin_LINE(),
             const char* sourceFile = __builtin_FILE()) -> decltype(operation()) {
    try {
        return operation();
    } catch (const std::exception&) {
        Raise(kOutOfMemory, line, sourceFile);
        return onFailure;
    }
}

}  // namespace bt3
}  // namespace tunedex
