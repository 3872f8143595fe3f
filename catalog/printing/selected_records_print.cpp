#include "catalog/printing/selected_records_print.h"

#include "catalog/printing/list_page.h"
#include "catalog/printing/record_filters.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;
constexpr int kNoMemoryText = 12;
constexpr int kPageText = 34;
constexpr int kCompletedText = 46;
constexpr int kPrintingText = 47;
constexpr int kEndOfListText = 48;
constexpr int kPrintedCountText = 58;
constexpr int kNothingFoundText = 61;

// Whether `record` no longer fits below `y`: a short line starts above the bottom margin; a
// long block needs (codes + 6) lines above it.
bool PageFull(const ListLayout& layout, const PrintedRecord& record, int y) {
    const PrintMeasures& m = layout.measures;
    if (layout.selection.longList == 0) return y > m.height - m.bottomMargin;
    const int codes = static_cast<int>(record.codes.size());
    return y + (codes + 7) * layout.lineHeight > m.height - m.bottomMargin + layout.lineHeight;
}

// Two rules, then "End of list" with the count of printed and walked records beside it.
void PrintClosingLines(PageDevice& device, const ListLayout& layout, ListPrintCount count, int y) {
    const PrintMeasures& m = layout.measures;
    device.DrawLine(m.leftMargin, y, m.width, y);
    y += m.Down(2);
    device.DrawLine(m.leftMargin, y, m.width, y);
    y += 4;
    device.DrawText(m.leftMargin, y, LoadString(kEndOfListText), {});
    const std::string total =
        FormatText(LoadString(kPrintedCountText), count.printed, count.walked);
    device.DrawText(m.width - device.TextWidth(total), y, total, {});
}

}  // namespace

ListPrintCount PrintSelectedRecordList(PageDevice& device, const PrintSelection& selection,
                                       const std::string& catalogBaseName,
                                       const CodeNames& codeNames, const PrintProgress& progress) {
    progress(kPrintProgressTitle, LoadString(kPrintingText));
    progress(kPrintProgressPage, FormatText("%s 1", LoadString(kPageText)));

    ListLayout layout = MakeListLayout(MeasurePage(device), selection, codeNames);
    const PrintMeasures& m = layout.measures;
    int y = m.topMargin;
    PrintPageHeader(device, layout, y);
    PrintPageNumber(device, layout, 1);
    int nextPage = 2;
    device.SelectFont(TimesFont(m, kListPoints));
    layout.lineHeight = LineHeight(device);

    ListPrintCount count;
    CatalogStorage storage;
    if (OpenCatalogToRead(storage, catalogBaseName) != 0) {
        device.AbortDocument();
        return count;
    }
    if (RecordBuffer buffer = TakeRecordBuffer(storage.catalogHandle)) {
        Bt3Handle catalog = storage.catalogHandle;
        bt3Select(catalog, selection.sortOrder + 1);
        int length = bt3Start(catalog, buffer.get());
        const int32_t total = bt3Count(catalog);
        int shownPercent = 0;
        while (bt3Status(catalog) != kBt3AtEnd && length > 0) {
            ++count.walked;
            const int percent = static_cast<int>(static_cast<double>(count.walked) / total * 100);
            if (percent != shownPercent) {
                shownPercent = percent;
                progress(kPrintProgressPercent,
                         FormatText("%d%% %s", percent, LoadString(kCompletedText)));
            }
            const PrintedRecord record = ReadPrintedRecord(buffer.get());
            if (SelectionTakes(selection, record.artist, record.title, record.codes)) {
                if (PageFull(layout, record, y)) {
                    y = m.topMargin;
                    device.NewPage();
                    PrintPageHeader(device, layout, y);
                    PrintPageNumber(device, layout, nextPage);
                    progress(kPrintProgressPage,
                             FormatText("%s %d", LoadString(kPageText), nextPage));
                    ++nextPage;
                }
                if (selection.longList != 0) {
                    PrintLongListEntry(device, layout, record, y);
                } else {
                    PrintShortListLine(device, layout, record, y);
                }
                ++count.printed;
            }
            length = bt3Next(catalog, buffer.get());
        }
        buffer.reset();
        CloseCatalog(storage);
        // Once the catalog is free again; a close that succeeds leaves the walk's error.
        if (length < 0) TellWalkStopped(catalogBaseName);
        PrintClosingLines(device, layout, count, y);
    } else {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNoMemoryText),
                       LoadString(kErrorCaption), MB_OK);
        CloseCatalog(storage);
    }

    if (count.printed > 0) {
        device.EndDocument();
    } else {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNothingFoundText),
                       LoadString(kProgramCaptionString), MB_ICONWARNING);
        device.AbortDocument();
    }
    return count;
}

}  // namespace tunedex
