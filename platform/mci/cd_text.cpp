#include "platform/mci/cd_text.h"

#include <algorithm>

namespace tunedex {

bool CdText::Empty() const {
    const auto blank = [](const CdTextEntry& entry) {
        return entry.performer.empty() && entry.title.empty();
    };
    return blank(disc) && std::all_of(tracks.begin(), tracks.end(), blank);
}

}  // namespace tunedex
