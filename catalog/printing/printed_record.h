#pragma once

// What the prints show of a disc, and the forms they show times and dates in.

#include <cstdint>
#include <string>

namespace tunedex {

struct PrintedRecord {
    std::string artist;
    std::string title;
    int trackCount = 0;
    int32_t discLengthMs = 0;
    std::string category;
    std::string purchaseDate;  // as stored: YYYYMMDD
    std::string codes;
};

// The fields of a catalog record's fixed part (at least 168 bytes).
PrintedRecord ReadPrintedRecord(const char* record);

// "%02ld:%02ld" of the minutes and the seconds within the minute.
std::string FormatPrintTime(int32_t ms);

// A stored YYYYMMDD as MM/DD/YYYY; a part a short date lacks is printed as blanks.
std::string FormatPrintDate(const std::string& stored);

}  // namespace tunedex
