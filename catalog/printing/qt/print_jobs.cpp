#include "catalog/printing/qt/print_jobs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPrinter>

#include "platform/dialogs/dialog_builder.h"
#include "platform/dialogs/widget_dialog_controls.h"
#include "platform/printing/print_dialog.h"
#include "platform/printing/qt_page_device.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {

void PrintCurrentRecordOn(QPrinter& printer, const CurrentRecordPrintout& disc,
                          const CodeNames& codeNames) {
    QtPageDevice device(printer);
    if (device.Started()) PrintCurrentRecordPage(device, disc, codeNames);
}

ListPrintCount PrintSelectedRecordsOn(QPrinter& printer, QWidget* owner,
                                      const PrintSelection& selection,
                                      const std::string& catalogBaseName,
                                      const CodeNames& codeNames) {
    const std::unique_ptr<QDialog> progressWindow = BuildDialog(kPrintProgressDialog, owner);
    progressWindow->show();
    // Once, before the catalog is open, so the window is on screen when the texts change.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    WidgetDialogControls controls(*progressWindow);
    const PrintProgress progress = [&](int controlId, const std::string& text) {
        controls.SetText(controlId, text);
        progressWindow->repaint();
    };
    QtPageDevice device(printer);
    if (!device.Started()) return {};
    return PrintSelectedRecordList(device, selection, catalogBaseName, codeNames, progress);
}

void PrintCurrentRecordJob(QWidget* owner, const CurrentRecordPrintout& disc,
                           const CodeNames& codeNames) {
    const std::unique_ptr<QPrinter> printer = ChoosePrinter(owner, kProgramCaption);
    if (printer) PrintCurrentRecordOn(*printer, disc, codeNames);
}

void PrintSelectedRecordsJob(QWidget* owner, const PrintSelection& selection,
                             const std::string& catalogBaseName, const CodeNames& codeNames) {
    const std::unique_ptr<QPrinter> printer = ChoosePrinter(owner, kProgramCaption);
    if (printer) PrintSelectedRecordsOn(*printer, owner, selection, catalogBaseName, codeNames);
}

}  // namespace tunedex
