/*
 * Keeps one last error for the whole library, whichever handle it came from. Raise overwrites the
 * number, line and source file name; the message is looked up and put together when LastErrorText
 * asks for it. No function here sets the number back to kNoError, so a call that succeeds leaves
 * the earlier error standing, and the number says something only after a call has reported
 * failure.
 */
#include "catalog/isam/bt3_errors.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catalog/isam/bt3.h"

namespace tunedex::bt3 {
namespace {

struct Message {
    int number;
    const char* text;
};

// The numbers have gaps (23 is followed by 126), so the table is searched and cannot be indexed. A
// number without a row reads as "no error", so a new ErrorNumber needs one here.
constexpr Message kMessages[] = {
    {1, "disk lseek error"},
    {2, "disk read error"},
    {3, "file header read failed"},
    {4, "file header write failed"},
    {5, "disk write error"},
    {6, "malloc() failed (out of memory)"},
    {7, "file creat failed"},
    {8, "file open failed"},
    {9, "file close failed"},
    {10, "file exists already"},
    {11, "file does not exist"},
    {12, "file doesn't exist"},
    {13, "file lock failed"},
    {14, "file unlock failed"},
    {15, "record lock failed"},
    {16, "record or file unlock failed"},
    {17, "Incorrect BTree/ISAM file descriptor"},
    {18, "lock list overflow"},
    {19, "another process owns the file"},
    {20, "bad arguments to this function"},
    {21, "mode precludes action"},
    {22, "File/software version mismatch"},
    {23, "Internal inconsistency: call Softfocus"},
    {126, "file does not exist"},
    {127, "bad fd given"},
    {128, "bad file type for operation"},
    {129, "readonly file write attempt"},
    {130, "given record less than minimum size"},
    {131, "file count greater than MAXFILES"},
    {132, "invalid record pointer"},
    {133, "Attempt to create a file within a data file"},
    {134, "fsync() call failed"},
    {135, "bad key size"},
    {136, "Requires multi-user support"},
    {137, "Initial header read failed"},
    {138, "File header allocation failed"},
    {139, "File header read failed"},
    {140, "Attempt to open too many files"},
    {141, "Bad record number"},
    {142, "File corruption detected"},
    {143, "Float keys not enabled (uncomment FLOAT_KEYS)"},
    {234, "File exists already"},
    {235, "Attempt to write a read-only file"},
    {236, "Overflow error"},
    {237, "Header read failed (vlen)"},
    {238, "File is empty"},
    {239, "uninitialized function pointer"},
    {344, "incorrect key definition parameter"},
    {345, "bad number of indices"},
    {346, "maximum keys defined (raise MAXIND)"},
    {347, "lioCreat() failed"},
    {348, "no current record defined"},
    {349, "existing record not read yet"},
    {350, "old key returned wrong record number!"},
    {351, "bad index number"},
    {352, "keys point to different records"},
    {353, "maximum record size too small"},
    {354, "key not found"},
    {355, "key insert failed"},
    {356, "key already in index"},
    {357, "new key could not be inserted"},
    {358, "no temporary index file exists"},
    {359, "ffile/vFile operation attempted"},
    {360, "Bad ISAM buffer address"},
    {361, "Buffer usage inconsistent"},
    {362, "Index/data file record count mismatch"},
    {431, "mapper already exists"},
    {432, "mapper open failed"},
    {433, "store open failed"},
    {434, "delete initialization failed"},
    {435, "mapper or store corrupt"},
    {436, "mapper/store out of sync"},
    {437, "record length too great"},
    {438, "integrity check failed on read"},
    {439, "bad fd given (global error)"},
    {440, "multi-user exit failed"},
    {441, "mapper/store out of balance; ROBUST recovery needed"},
};

// Raise fills the fixed-size members without allocating, which matters because Guarded calls it
// after memory has run out. Only building `text` allocates.
struct LastErrorState {
    int number = kNoError;
    unsigned line = 0;
    char module[64] = "";
    std::string text;
};

// Built on first use, so an error can be raised even while other static objects are being
// initialised.
LastErrorState& State() {
    static LastErrorState state;
    return state;
}

const char* MessageOf(int number) {
    for (const Message& message : kMessages) {
        if (message.number == number) return message.text;
    }
    return "no error";
}

// "catalog/isam/bt3_open.cpp" gives "bt3_open.cpp"; a path without a slash is returned whole. The
// result points into `path`.
const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

// The last call wins: when opening raises kOwnedByOther and then kLockFailed, callers see 13.
int Raise(int number, unsigned line, const char* file) {
    LastErrorState& state = State();
    state.number = number;
    state.line = line;
    // A name longer than 63 characters is cut, still terminated.
    std::snprintf(state.module, sizeof state.module, "%s", BaseName(file));
    return -1;
}

int LastError() {
    return State().number;
}

const char* LastErrorText() {
    LastErrorState& state = State();
    // The widest number and line make 36 characters, so the head is not cut.
    char head[48];
    std::snprintf(head, sizeof head, "Error %4d (line %4u, ", state.number, state.line);
    state.text = std::string(head) + state.module + "): " + MessageOf(state.number);
    return state.text.c_str();
}

}  // namespace tunedex::bt3

namespace tunedex {

// The pointer is good until the next call, which rebuilds the same string; a new error alone does
// not change the text it points to.
const char* bt3ErrText() {
    return bt3::LastErrorText();
}

int bt3ErrNum() {
    return bt3::LastError();
}

}  // namespace tunedex
