#include "catalog/printing/current_record_print.h"

#include <algorithm>
#include <array>

#include "catalog/printing/print_measures.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNumberText = 33;
constexpr int kTrackNameText = 32;
constexpr int kTimeText = 31;

constexpr int kDetailTabPoints = 150;

// The heading of the track table at `y`, with the rule under it; `y` ends below the rule.
void PrintTrackHeading(PageDevice& device, const PrintMeasures& m, std::span<const int> tabs,
                       int textHeight, int& y) {
    const std::string heading = FormatText("\t%s\t%s\t%s", LoadString(kNumberText),
                                           LoadString(kTrackNameText), LoadString(kTimeText));
    device.DrawText(m.leftMargin, y, heading, tabs);
    y += textHeight;
    device.DrawLine(m.leftMargin, y, m.width, y);
    y += 4;
}

}  // namespace

CurrentRecordPrintout MakeCurrentRecordPrintout(const CurrentDisc& disc, int32_t discLengthMs,
                                                std::span<const int32_t> trackLengthsMs) {
    CurrentRecordPrintout printout;
    printout.details.artist = disc.artist;
    printout.details.title = disc.title;
    printout.details.trackCount = static_cast<int>(trackLengthsMs.size());
    printout.details.discLengthMs = discLengthMs;
    printout.details.category = disc.category;
    printout.details.codes = disc.codes;
    printout.shownDate = disc.shownDate;
    const size_t tracks = std::min(trackLengthsMs.size(), disc.trackNames.size());
    printout.trackNames.assign(disc.trackNames.begin(), disc.trackNames.begin() + tracks);
    printout.trackLengthsMs.assign(trackLengthsMs.begin(), trackLengthsMs.begin() + tracks);
    return printout;
}

void PrintCurrentRecordPage(PageDevice& device, const CurrentRecordPrintout& disc,
                            const CodeNames& codeNames) {
    const PrintMeasures m = MeasurePage(device);
    int y = m.topMargin;

    device.SelectFont(TitleFont(m));
    device.DrawText(CentredX(device, m, LoadString(kProgramCaptionString)), y,
                    LoadString(kProgramCaptionString), {});
    const int titleHeight = device.FontHeight();

    device.SelectFont(TimesFont(m, kTextPoints));
    const int textHeight = device.FontHeight();
    const int line = textHeight * 5 / 4;

    device.SelectFont(TimesFont(m, kDetailPoints));
    const int detailTab[] = {m.Across(kDetailTabPoints)};
    y += 2 * titleHeight;
    std::vector<std::string> lines;
    for (const std::string& detail : DetailLines(disc.details, disc.shownDate)) {
        lines.push_back(detail);
    }
    for (const std::string& code : CodeLines(disc.details.codes, codeNames)) lines.push_back(code);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) y += line;
        device.DrawText(m.leftMargin, y, lines[i], detailTab);
    }

    device.SelectFont(TimesFont(m, kTextPoints));
    const std::array<int, 3> tabs = {m.leftMargin + m.Across(20), m.leftMargin + m.Across(60),
                                     m.leftMargin + m.Across(430)};
    y += 2 * line;
    PrintTrackHeading(device, m, tabs, textHeight, y);
    const int nameWidth = tabs[2] - tabs[1] - 20;
    const size_t tracks = std::min(disc.trackNames.size(), disc.trackLengthsMs.size());
    for (size_t i = 0; i < tracks; ++i) {
        if (y + textHeight > m.height - m.bottomMargin) {
            device.NewPage();
            y = m.topMargin;
            PrintTrackHeading(device, m, tabs, textHeight, y);
        }
        std::string name = disc.trackNames[i];
        FitTextToWidth(device, name, nameWidth);
        device.DrawText(m.leftMargin, y,
                        FormatText("\t%d\t%s\t%s", static_cast<int>(i + 1), name.c_str(),
                                   FormatPrintTime(disc.trackLengthsMs[i]).c_str()),
                        tabs);
        y += line;
    }
    device.EndDocument();
}

}  // namespace tunedex
