#pragma once

// The library's last error: number, the place that raised it, and the message of the number.

namespace tunedex::bt3 {

enum ErrorNumber : int {
    kNoError = 0,
    kDiskRead = 2,
    kDiskWrite = 5,
    kOutOfMemory = 6,
    kCreateFailed = 7,
    kOpenFailed = 8,
    kCloseFailed = 9,
    kFileExists = 10,
    kNoSuchFile = 11,
    kLockFailed = 13,
    kBadHandle = 17,
    kOwnedByOther = 19,
    kBadArguments = 20,
    kVersionMismatch = 22,
    kIndexFileMissing = 126,
    kBadFileType = 128,
    kFsyncFailed = 134,
    kReadOnlyWrite = 129,
    kRecordTooShort = 130,
    kBadRecordNumber = 141,
    kCorruption = 142,
    kFloatKeys = 143,
    kOverflow = 236,
    kBadKeyDefinition = 344,
    kBadIndexCount = 345,
    kNoCurrentRecord = 348,
    kRecordNotRead = 349,
    kBadIndexNumber = 351,
    kKeyNotInserted = 357,
    kBadBuffer = 360,
    kBufferInconsistent = 361,
    kCountMismatch = 362,
    kMapperOpenFailed = 432,
    kStoreOpenFailed = 433,
    kStoreCorrupt = 435,
    kRecordTooLong = 437,
    kIntegrityCheck = 438,
};

// Makes `number` the last error, remembering where it was raised. Returns -1 so that callers
// can `return Raise(...)`.
int Raise(int number, unsigned line = __builtin_LINE(), const char* file = __builtin_FILE());

int LastError();
const char* LastErrorText();

}  // namespace tunedex::bt3
