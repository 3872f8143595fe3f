#pragma once

// Names for a disc found outside the catalog (CD-Text, an online look-up, a like record),
// as the record fields hold them.

#include <string>
#include <vector>

namespace tunedex {

struct DiscTexts {
    std::string artist;
    std::string title;
    std::vector<std::string> trackNames;  // track 1 first; may be shorter than the disc
};

}  // namespace tunedex
