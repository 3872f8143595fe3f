#pragma once

// The print of the disc shown in the main window: its details, its codes and its track list.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalog/printing/record_lines.h"
#include "catalog/record/current_disc.h"
#include "platform/printing/page_device.h"

namespace tunedex {

// The disc as the main window shows it, edits not yet saved included.
struct CurrentRecordPrintout {
    PrintedRecord details;                // its purchaseDate is not used: the shown date is printed
    std::string shownDate;                // MM/DD/YYYY
    std::vector<std::string> trackNames;  // track 1 first
    std::vector<int32_t> trackLengthsMs;  // track 1 first, as many as names
};

// The printout of the current disc, whose table of contents gives the disc length and the
// lengths of its tracks (track 1 first).
CurrentRecordPrintout MakeCurrentRecordPrintout(const CurrentDisc& disc, int32_t discLengthMs,
                                                std::span<const int32_t> trackLengthsMs);

// Prints `disc` and ends the document. A track list that reaches the bottom margin goes on on
// a new page under its heading again.
void PrintCurrentRecordPage(PageDevice& device, const CurrentRecordPrintout& disc,
                            const CodeNames& codeNames);

}  // namespace tunedex
