#include "catalog/inserts/qt/inserts_job.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

#include "platform/printing/print_dialog.h"
#include "platform/printing/qt_page_device.h"
#include "resources/string_table.h"

namespace tunedex {

constexpr qreal kMarginMm = 5;

void PrintCaseInsertsJob(QWidget* owner, const std::vector<InsertDisc>& discs) {
    const std::unique_ptr<QPrinter> printer =
        ChoosePrinter(owner, LoadString(kProgramCaptionString));
    if (printer) PrintCaseInsertsOn(*printer, discs);
}

bool PrintCaseInsertsOn(QPrinter& printer, const std::vector<InsertDisc>& discs) {
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
    QtPageDevice device(printer);
    if (!device.Started()) return false;
    PrintCaseInserts(device, discs);
    return true;
}

}  // namespace tunedex
