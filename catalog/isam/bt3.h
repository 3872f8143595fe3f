#pragma once

// The catalog's keyed record files: a store of variable-length records (".st"), a mapper from
// record addresses to places in the store (".mp") and one B-tree per key (".nx"). C-like on
// purpose: handles, caller-owned buffers, key numbers and signed 16-bit results, -1 on error
// with the reason kept as the last error (bt3ErrText). No exceptions escape.

#include <cstdint>

namespace tunedex {

// One (record offset, length, type word) triple of a key table; a table ends with {-1, -1, -1}.
struct Bt3KeyPart {
    int16_t offset;
    int16_t length;
    int16_t type;
};

// Type word: comparison kind in the low four bits, plus flags.
constexpr int16_t kBt3KeyText = 1;        // NUL-terminated text, unsigned bytes
constexpr int16_t kBt3KeyInt16 = 3;       // signed 16-bit integer
constexpr int16_t kBt3KeyInt32 = 4;       // signed 32-bit integer
constexpr int16_t kBt3KeyBytes = 5;       // unsigned bytes
constexpr int16_t kBt3KeySegment = 0x20;  // this triple adds a segment to the key before it
constexpr int16_t kBt3KeyDescending = 0x40;
constexpr int16_t kBt3KeyDuplicates = 0x80;

// Open mode word.
constexpr int kBt3ReadWrite = 0x0001;  // without it the files are opened for reading only
constexpr int kBt3Exclusive = 0x4000;  // no other process may open the file set meanwhile

// Position status (bt3Status).
constexpr int16_t kBt3AtEnd = -1;    // bt3Next found no further record
constexpr int16_t kBt3AtStart = -2;  // after bt3Start
constexpr int16_t kBt3SameKey =
    -3;  // key equals the previous record's; also after a positioning call
constexpr int16_t kBt3DifferentKey = -4;  // bt3Next moved to a different key

struct Bt3File;
using Bt3Handle = Bt3File*;

// Creates the empty ".nx", ".mp" and ".st" files of `baseName` and closes them; the key
// definitions are kept in the store. 0, or -1 (also when any of the three files exists).
int16_t bt3VlCreate(const char* baseName, const Bt3KeyPart* keyTable, int minLength, int maxLength,
                    int granule);

// Opens the file set; the current index is 0 and no record is current. Null on failure. An
// open holds the file set for its whole life: another opener waits about a second, then
// fails with 19 and 13. Opening for reading and writing first recovers a file set left in
// the middle of an action (see bt3LastRecovery); opened for reading only, such a file set
// is read as its journal would leave it (last error 142 or 435 for its marks), and an owner
// left behind does not keep a reader out: a reader that gets in holds the open lock no writer
// then holds.
Bt3Handle bt3Open(const char* baseName, int mode);

// What the last bt3Open did about a file set that a process had left in the middle of an
// action (it died, or the power went): nothing, cleared the marks it left on files that
// passed every check, or rebuilt the mapper's lists and the indexes from the stored records
// after keeping a copy of the files under `copyBase`.
constexpr int16_t kBt3NothingRecovered = 0;
constexpr int16_t kBt3MarksCleared = 1;
constexpr int16_t kBt3Rebuilt = 2;
// Opened for reading only over an older build's journal left by an unfinished change: the
// change is read as taken back, in memory, and the files stay as they are. (A reader reads the
// saves this build's journal keeps in memory too, which is nothing to tell.)
constexpr int16_t kBt3UndoneInMemory = 3;
struct Bt3Recovery {
    int16_t kind = kBt3NothingRecovered;
    int32_t recordsKept = 0;
    int32_t recordsDropped = 0;
    const char* copyBase = "";
};
const Bt3Recovery& bt3LastRecovery();

// For a handle opened for reading only: whether the file set carries what an open that never
// closed leaves (state words, open counts, an owner, a journal read as undone), which only an
// opening for reading and writing puts right. 0 for a handle opened for writing.
int16_t bt3LeftUnclosed(Bt3Handle handle);

// Flushes and closes; the handle is gone even when the result is -1.
int16_t bt3Close(Bt3Handle handle);

// Each change made through a handle is committed when its call returns: in the files, all or
// nothing, and lasting a power loss. After bt3GroupCommits, for an action that writes many
// records, they are committed in groups instead, every 1000 changes and at close, each group
// all or nothing; bt3Commit commits the group under way at once. 0, or -1 (for bt3Commit: a
// group was lost, and nothing more is written through the handle).
int16_t bt3GroupCommits(Bt3Handle handle);
int16_t bt3Commit(Bt3Handle handle);

// A record buffer of at least `size` bytes (at least the file's minimum record length), with
// the hidden serial number of the record last read into it in the 4 bytes in front. Buffers
// belong to the library, not to a handle, and outlive it. Null when out of memory.
char* bt3GetBuff(Bt3Handle handle, int size);

// 0, or -1 when `buffer` is not one of the library's buffers.
int16_t bt3FreeBuff(char* buffer);

// Makes index `index` current (the current record stays current). 0, or -1.
int16_t bt3Select(Bt3Handle handle, int index);

// Looks up the current index's key built from the key fields in `buffer`. Found: the record
// is read into `buffer`, becomes current, and its length is returned. Not found: 0 and
// `buffer` unchanged. -1 on error.
int16_t bt3Find(Bt3Handle handle, char* buffer);

// Reads the first record in the current index's order; its length, or 0 when empty.
int16_t bt3Start(Bt3Handle handle, char* buffer);

// Reads the following record in the current index's order and returns its length. After the
// last record it reads the last one again and sets the status to kBt3AtEnd.
int16_t bt3Next(Bt3Handle handle, char* buffer);

// The position status (kBt3AtEnd ... kBt3DifferentKey).
int16_t bt3Status(Bt3Handle handle);

// The address of the current record, 0 if none.
int32_t bt3GetCur(Bt3Handle handle);

// Reads the record at `address` into `buffer`, makes it current and positions the current
// index on it. Its length; 0 for address 0; -1 on error.
int16_t bt3SetCur(Bt3Handle handle, int32_t address, char* buffer);

// The number of records.
int32_t bt3Count(Bt3Handle handle);

// Called by bt3WalkKeys with one key: its fields as the index stores them (the key's segments
// in table order, zeros past the end of a short record; no serial number) and the address of
// its record. Nonzero stops the walk.
using Bt3KeyVisit = int (*)(void* context, const char* key, int length, int32_t address);

// Gives every key of the current index to `visit`, in the index's order, reading no record,
// so that a search on key fields alone costs only the index pages. The current record and
// the position stay as they were; `visit` may read records through the handle (bt3SetCur)
// but not change the file set (that ends the walk with error 20). The number of keys given,
// the one that stopped the walk included; -1 on error.
int32_t bt3WalkKeys(Bt3Handle handle, Bt3KeyVisit visit, void* context);

// Adds the first `length` bytes of `buffer` as a new record with a new serial number and
// address, enters it in every index and makes it current. `length`; 0 when its key for a
// unique index is present already (last error 357, nothing added); -1 on other failures.
int16_t bt3VlAdd(Bt3Handle handle, char* buffer, int length);

// Replaces the current record (read or added through this handle) by the first `length`
// bytes of `buffer`, whose hidden serial number must be the record's. `length`, or -1; the
// record stays as it was when a changed unique key collides.
int16_t bt3VlWrite(Bt3Handle handle, char* buffer, int length);

// Deletes the current record (read or added through this handle). The following record in
// the current index, if any, becomes current but not read; bt3Next then reads it. 0 or -1.
int16_t bt3Delete(Bt3Handle handle);

// Removes the ".dt", ".nx", ".nx$", ".mp" and ".st" files of `baseName`, and its journal,
// skipping missing ones. 0.
int16_t bt3Unlink(const char* baseName);

// Where the process counter "proc.id" lives (the program's data folder): the first open of
// the process takes its number from there, else from the user's runtime folder
// ($XDG_RUNTIME_DIR), else from the catalog's folder; never from the current folder.
void bt3SetCounterFolder(const char* folder);

// "Error %4d (line %4d, %s): %s" for the last error.
const char* bt3ErrText();

// The number of the last error (0 for none); the number bt3ErrText shows.
int bt3ErrNum();

}  // namespace tunedex
