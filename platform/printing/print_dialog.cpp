#include "platform/printing/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tunedex {

std::unique_ptr<QPrinter> ChoosePrinter(QWidget* owner, const QString& documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QPrintDialog dialog(printer.get(), owner);
    // The jobs print every page they lay out, so there is no range or selection to offer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
}

}  // namespace tunedex
