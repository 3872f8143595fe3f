#include "catalog/printing/qt/print_jobs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPrinter>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/dialogs/dialog_builder.h"
#include "platform/ansi_text.h"
#include "platform/dialogs/widget_dialog_controls.h"
#include "platform/message_box.h"
#include "platform/printing/print_dialog.h"
#include "platform/printing/qt_page_device.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;
constexpr int kFileCannotStart = 353;
constexpr int kPrinterCannotStart = 354;

// Why a PDF file could not be begun, in the system's words.
std::string FileFailure(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return std::strerror(ENOENT);
    if (!std::filesystem::is_directory(folder, error)) return std::strerror(ENOTDIR);
    if (std::filesystem::is_directory(file, error)) return std::strerror(EISDIR);
    if (::access(folder.c_str(), W_OK) != 0) return std::strerror(errno);
    return std::strerror(EACCES);
}

// A job whose printer did not start says why rather than printing nothing.
void TellPrintCannotStart(const QPrinter& printer) {
    const QString file = printer.outputFileName();
    const std::string text =
        file.isEmpty()
            ? FormatText(LoadString(kPrinterCannotStart), ToAnsi(printer.printerName()).c_str())
            : FormatText(LoadString(kFileCannotStart), ToAnsi(file).c_str(),
                         FileFailure(file.toStdString()).c_str());
    ShowMessageBox(MessageOwner::Focus, text, LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
}

}  // namespace

void PrintCurrentRecordOn(QPrinter& printer, const CurrentRecordPrintout& disc,
                          const CodeNames& codeNames) {
    QtPageDevice device(printer);
    if (!device.Started()) {
        TellPrintCannotStart(printer);
        return;
    }
    PrintCurrentRecordPage(device, disc, codeNames);
}

ListPrintCount PrintSelectedRecordsOn(QPrinter& printer, QWidget* owner,
                                      const PrintSelection& selection,
                                      const std::string& catalogBaseName,
                                      const CodeNames& codeNames) {
    QtPageDevice device(printer);
    if (!device.Started()) {
        TellPrintCannotStart(printer);
        return {};
    }
    const std::unique_ptr<QDialog> progressWindow = BuildDialog(kPrintProgressDialog, owner);
    progressWindow->show();
    // Once, before the catalog is open, so the window is on screen when the texts change.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    WidgetDialogControls controls(*progressWindow);
    const PrintProgress progress = [&](int controlId, const std::string& text) {
        controls.SetText(controlId, text);
        progressWindow->repaint();
    };
    return PrintSelectedRecordList(device, selection, catalogBaseName, codeNames, progress);
}

void PrintCurrentRecordJob(QWidget* owner, const CurrentRecordPrintout& disc,
                           const CodeNames& codeNames) {
    const std::unique_ptr<QPrinter> printer =
        ChoosePrinter(owner, LoadString(kProgramCaptionString));
    if (printer) PrintCurrentRecordOn(*printer, disc, codeNames);
}

void PrintSelectedRecordsJob(QWidget* owner, const PrintSelection& selection,
                             const std::string& catalogBaseName, const CodeNames& codeNames) {
    const std::unique_ptr<QPrinter> printer =
        ChoosePrinter(owner, LoadString(kProgramCaptionString));
    if (printer) PrintSelectedRecordsOn(*printer, owner, selection, catalogBaseName, codeNames);
}

}  // namespace tunedex
