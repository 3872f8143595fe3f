#pragma once

// The two print jobs on a real printer: the print dialog, the progress window and the page
// device over QPrinter around the Qt-free layout.

#include <string>

#include "catalog/printing/current_record_print.h"
#include "catalog/printing/selected_records_print.h"

class QPrinter;
class QWidget;

namespace tunedex {

// Asks for a printer over `owner` and prints `disc` on it; nothing when the user cancels.
void PrintCurrentRecordJob(QWidget* owner, const CurrentRecordPrintout& disc,
                           const CodeNames& codeNames);

// Asks for a printer over `owner` and prints the records `selection` takes from the catalog
// `catalogBaseName`; nothing when the user cancels.
void PrintSelectedRecordsJob(QWidget* owner, const PrintSelection& selection,
                             const std::string& catalogBaseName, const CodeNames& codeNames);

// The jobs on a printer already chosen. The list shows its progress window over `owner` while
// it prints; the progress window's texts are drawn at once, as the job gives no other event
// its turn.
void PrintCurrentRecordOn(QPrinter& printer, const CurrentRecordPrintout& disc,
                          const CodeNames& codeNames);
ListPrintCount PrintSelectedRecordsOn(QPrinter& printer, QWidget* owner,
                                      const PrintSelection& selection,
                                      const std::string& catalogBaseName,
                                      const CodeNames& codeNames);

}  // namespace tunedex
