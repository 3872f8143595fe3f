#include "catalog/printing/list_page.h"

#include "catalog/printing/record_filters.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kArtistText = 5;
constexpr int kTitleText = 6;
constexpr int kTracksText = 9;
constexpr int kTotalText = 29;
constexpr int kShortListName = 30;
constexpr int kPageText = 34;
constexpr int kSortedByText = 36;
constexpr int kPurchaseDateText = 40;
constexpr int kLongListName = 57;

constexpr int kSortNames[] = {kArtistText, kTitleText, kPurchaseDateText};

void DrawCentred(PageDevice& device, const PrintMeasures& measures, int y,
                 const std::string& text) {
    device.DrawText(CentredX(device, measures, text), y, text, {});
}

}  // namespace

ListLayout MakeListLayout(const PrintMeasures& measures, const PrintSelection& selection,
                          const CodeNames& codeNames) {
    ListLayout layout{measures, selection, codeNames};
    layout.shortTabs = {measures.PercentOfWidth(40), measures.PercentOfWidth(72),
                        measures.PercentOfWidth(80), measures.PercentOfWidth(87)};
    layout.longTab = measures.PercentOfWidth(22);
    return layout;
}

void PrintPageHeader(PageDevice& device, const ListLayout& layout, int& y) {
    const PrintMeasures& m = layout.measures;
    const PrintFont previous = device.SelectFont(TitleFont(m));
    DrawCentred(device, m, y, LoadString(kProgramCaptionString));
    y += device.FontHeight();

    device.SelectFont(TimesFont(m, kTextPoints));
    const int line = LineHeight(device);
    DrawCentred(device, m, y,
                LoadString(layout.selection.longList != 0 ? kLongListName : kShortListName));
    y += line;
    const int sortOrder = layout.selection.sortOrder;
    const int sortName = sortOrder >= 0 && sortOrder <= 2 ? kSortNames[sortOrder] : kArtistText;
    DrawCentred(device, m, y, FormatText(LoadString(kSortedByText), LoadString(sortName)));
    const std::string selectionLine = SelectionLine(layout.selection);
    if (!selectionLine.empty()) {
        y += line;
        DrawCentred(device, m, y, selectionLine);
    }
    y += 2 * line;

    if (layout.selection.longList == 0) {
        const std::string heading = FormatText(
            "%s\t%s\t%s\t%s\t%s", LoadString(kArtistText), LoadString(kTitleText),
            LoadString(kTracksText), LoadString(kTotalText), LoadString(kPurchaseDateText));
        device.DrawText(m.leftMargin, y, heading, layout.shortTabs);
        y += line;
        device.DrawLine(m.leftMargin, y, m.width, y);
        y += 4;
    }
    device.SelectFont(previous);
}

void PrintPageNumber(PageDevice& device, const ListLayout& layout, int page) {
    const PrintMeasures& m = layout.measures;
    const PrintFont previous = device.SelectFont(TimesFont(m, kTextPoints));
    const std::string text = FormatText("%s %d", LoadString(kPageText), page);
    device.DrawText(m.width - device.TextWidth(text), m.topMargin, text, {});
    device.SelectFont(previous);
}

void PrintShortListLine(PageDevice& device, const ListLayout& layout, const PrintedRecord& record,
                        int& y) {
    const PrintMeasures& m = layout.measures;
    std::string artist = record.artist;
    std::string title = record.title;
    FitTextToWidth(device, artist, layout.shortTabs[0] - m.leftMargin - 10);
    FitTextToWidth(device, title, layout.shortTabs[1] - layout.shortTabs[0] - 10);
    const std::string line = FormatText(
        "%s\t%s\t%d\t%s\t%s", artist.c_str(), title.c_str(), record.trackCount,
        FormatPrintTime(record.discLengthMs).c_str(), FormatPrintDate(record.purchaseDate).c_str());
    device.DrawText(m.leftMargin, y, line, layout.shortTabs);
    y += layout.lineHeight;
}

void PrintLongListEntry(PageDevice& device, const ListLayout& layout, const PrintedRecord& record,
                        int& y) {
    const PrintMeasures& m = layout.measures;
    const int tabs[] = {layout.longTab};
    device.DrawLine(m.leftMargin, y, m.width, y);
    y += layout.lineHeight / 4;
    bool first = true;
    for (const std::string& line : DetailLines(record, FormatPrintDate(record.purchaseDate))) {
        if (!first) y += layout.lineHeight;
        first = false;
        device.DrawText(m.leftMargin, y, line, tabs);
    }
    for (const std::string& line : CodeLines(record.codes, layout.codeNames)) {
        y += layout.lineHeight;
        device.DrawText(m.leftMargin, y, line, tabs);
    }
    y += layout.lineHeight;
}

}  // namespace tunedex
