#pragma once

// CUE sheets as text: what files they name and how their tracks lie in them. Turning that
// into a disc is DiscImage's job.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunedex {

enum class CueFileType { Binary, Wave };

struct CueFile {
    std::string name;  // as written in the sheet
    CueFileType type = CueFileType::Binary;
};

struct CueIndex {
    int number = 0;
    std::int32_t frame = 0;  // offset in the track's file, in 1/75 s
};

struct CueTrack {
    int number = 0;
    std::size_t file = 0;  // into CueSheet::files
    bool audio = true;
    std::int32_t sectorBytes = 2352;  // bytes per frame in the file
    std::int32_t pregapFrames = 0;    // silence before the track, not in the file
    std::int32_t postgapFrames = 0;   // silence after it
    std::vector<CueIndex> indexes;    // increasing numbers and offsets; INDEX 01 is there
};

struct CueSheet {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;  // at least one, numbers increasing

    // The offset of the track's INDEX 01, and of its first index (INDEX 00 when given).
    static std::int32_t StartOffset(const CueTrack& track);
    static std::int32_t FirstOffset(const CueTrack& track) { return track.indexes.front().frame; }
};

struct CueParseResult {
    std::optional<CueSheet> sheet;
    std::string error;  // "Line N: ..." when there is no sheet
};

CueParseResult ParseCueSheet(std::string_view text);

}  // namespace tunedex
