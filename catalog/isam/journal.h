#pragma once

// The undo journal that makes each changing operation all or nothing. An operation's writes
// are held in its files' batches; committing first writes one journal block with the bytes
// they will overwrite and the files' lengths, then the writes themselves, then clears the
// journal. A process that dies in between leaves a valid journal, and the next opener puts
// the old bytes back. Only bytes that really change are written, so a header rewrite costs
// what it changed.

#include <array>
#include <string>

#include "catalog/isam/disk_file.h"

namespace tunedex::bt3 {

// The files of a file set in the order the journal numbers them.
using FileSetFiles = std::array<DiskFile*, 3>;

class Journal {
public:
    static std::string PathFor(const std::string& baseName) { return baseName + ".jn"; }

    explicit Journal(std::string path) : path_(std::move(path)) {}

    // Writes the pending writes of `files` through the journal and ends their batches.
    // 0 or the error number; `undoFailed` tells that the files may hold part of the writes
    // and only the journal left on disk can put them right.
    int Commit(const FileSetFiles& files, bool& undoFailed);
    // Removes the journal file, if this open made one.
    int Remove();
    // Whether a change of this open has reached the files.
    bool Used() const { return file_.IsOpen(); }

    // Puts back what a journal left by an unfinished operation records. `undone` tells that
    // there was something to put back. 0 or the error number.
    static int Recover(const std::string& baseName, const FileSetFiles& files, bool& undone);

private:
    std::string path_;
    DiskFile file_;
};

}  // namespace tunedex::bt3
