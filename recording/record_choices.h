#pragma once

// What the user chose in the record dialog, kept while the program runs (not saved).

#include <array>
#include <cstdint>
#include <vector>

namespace tunedex {

// Seconds per track the length spin steps through; 999 is the entire track. Ends with 0.
inline constexpr std::int16_t kEntireTrackLength = 999;
inline constexpr std::array<std::int16_t, 14> kRecordLengths = {1,  2,  3,  4,  5,  10,  15,
                                                                20, 25, 30, 45, 60, 999, 0};
// Rates the rate spin steps through. Ends with 0.
inline constexpr std::array<std::int32_t, 5> kSamplingRates = {5500, 11025, 22050, 44100, 0};
// RecordTime for the entire track.
inline constexpr std::int16_t kRecordEntireTrack = -1;
inline constexpr std::size_t kMaxRecordList = 100;

struct RecordChoices {
    std::int16_t lengthChoice = 4;  // 5 seconds
    std::int16_t rateChoice = 3;    // 44100; found again from the settings at every opening
    bool selectedTracksMode = false;
    std::vector<std::int16_t> recordList;  // track numbers, in order; at most 100
    std::int64_t bytesNeeded = 0;
};

}  // namespace tunedex
