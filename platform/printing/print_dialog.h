#pragma once

// The common print dialog: the user picks a printer of the print service or a PDF file.

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace tunedex {

// The printer chosen in the print dialog over `owner`, set up for a document called
// `documentName`; null when the user cancels.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* owner, const QString& documentName);

}  // namespace tunedex
