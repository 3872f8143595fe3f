#pragma once

// The list print of the catalog records a selection takes, walked in its sort order, with
// page headers, page numbers, a closing count and the progress told as it goes.

#include <functional>
#include <string>

#include "catalog/printing/print_selection.h"
#include "catalog/printing/record_lines.h"
#include "platform/printing/page_device.h"

namespace tunedex {

// The progress window's texts.
enum PrintProgressId : int {
    kPrintProgressTitle = 1069,    // "Printing selected records"
    kPrintProgressPage = 1070,     // "Page n"
    kPrintProgressPercent = 1071,  // "p% completed"
};

// Sets the text of a control of the progress window.
using PrintProgress = std::function<void(int controlId, const std::string& text)>;

struct ListPrintCount {
    int walked = 0;   // records read from the catalog
    int printed = 0;  // of those, the ones the selection took
};

// Prints the records of the catalog `catalogBaseName` that `selection` takes, then ends the
// document; with none printed it tells the user and aborts the document instead. A catalog
// that cannot be opened has shown its error and aborts the document with nothing more said.
ListPrintCount PrintSelectedRecordList(PageDevice& device, const PrintSelection& selection,
                                       const std::string& catalogBaseName,
                                       const CodeNames& codeNames, const PrintProgress& progress);

}  // namespace tunedex
