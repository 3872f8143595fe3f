#pragma once

// CD-Text: the names a disc carries for itself and its tracks.

#include <string>
#include <vector>

namespace tunedex {

struct CdTextEntry {
    std::string performer;
    std::string title;

    bool operator==(const CdTextEntry&) const = default;
};

// UTF-8 texts; empty where the disc names nothing.
struct CdText {
    CdTextEntry disc;
    std::vector<CdTextEntry> tracks;  // track 1 first; may be shorter than the disc

    bool Empty() const;
    bool operator==(const CdText&) const = default;
};

}  // namespace tunedex
