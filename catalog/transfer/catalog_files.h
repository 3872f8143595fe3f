#pragma once

// Whole catalog files copied and moved so that a failure part way never costs a catalog: what
// is written goes beside its target under another name, is flushed, and only then takes the
// target's name. Failures come back as a reason to show, not as messages.

#include <string>

namespace tunedex {

// The three files of a catalog, in the order they are copied.
inline constexpr const char* kCatalogExtensions[] = {".st", ".nx", ".mp"};

// Copies file `source` to `target` (created or emptied), 16000 bytes at a time, and flushes it
// to the disk. 0, or -1 with `reason` saying what failed; a failed copy leaves no `target`.
int CopyCatalogFile(const std::string& source, const std::string& target, std::string& reason);

// Copies the catalog `from` (base name) under the base name `to`. Each file is copied to a
// temporary name beside its target, and the three are renamed over the targets only after
// all are complete, so a failure leaves the files of `to` as they were. A journal left behind
// by an earlier catalog `to` goes, so it cannot be played back onto the copy. Copying a
// catalog onto its own files does nothing. Empty, or the reason it failed.
std::string CopyCatalogFiles(const std::string& from, const std::string& to);

// Renames the three files of the complete, closed catalog `from` over those of `to`, in the
// order ".mp", ".nx", ".st". The files of `to` are first linked (or copied) to `keep`; when a
// rename fails, those already renamed are put back from there, so `to` is as it was. `keep`
// is removed at the end. Empty, or the reason it failed.
std::string MoveCatalogFilesOver(const std::string& from, const std::string& to,
                                 const std::string& keep);

// True when the base names `a` and `b` name the same ".st" file (both must exist).
bool SameCatalogFiles(const std::string& a, const std::string& b);

}  // namespace tunedex
