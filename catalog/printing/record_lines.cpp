/*
 * Builds the tab-separated detail and code lines of a disc from its record and the string table.
 * Both functions only return text, so the caller chooses where each line goes and how the tab is
 * laid out.
 */
#include "catalog/printing/record_lines.h"

#include <algorithm>

#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kArtistText = 5;
constexpr int kTitleText = 6;
constexpr int kTracksText = 9;
constexpr int kTotalText = 29;
constexpr int kCategoryText = 39;
constexpr int kPurchaseDateText = 40;
constexpr int kCodesLabel = 56;
constexpr int kNone = 52;
constexpr size_t kMaxCodes = 5;

// A letter outside A-Z (a damaged record) is printed without a name.
const std::string& CodeName(char letter, const CodeNames& codeNames) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNoName;
    return letter >= 'A' && letter <= 'Z' ? codeNames[static_cast<size_t>(letter - 'A')] : kNoName;
}

}  // namespace

// Only the first line carries the label. Codes "AC" give "Codes:\tA: name" and then "\tC: name",
// so the second code lines up under the first.
std::vector<std::string> CodeLines(const std::string& codes, const CodeNames& codeNames) {
    const std::string label = FormatText("%s:", LoadString(kCodesLabel));
    if (codes.empty()) return {FormatText("%s\t<%s>", label.c_str(), LoadString(kNone))};
    std::vector<std::string> lines;
    for (size_t i = 0; i < std::min(codes.size(), kMaxCodes); ++i) {
        lines.push_back(FormatText("%s\t%c: %s", i == 0 ? label.c_str() : "", codes[i],
                                   CodeName(codes[i], codeNames).c_str()));
    }
    return lines;
}

// The order of the six lines is fixed. The date line shows shownDate and leaves
// record.purchaseDate unused, so the caller must format the date first.
std::array<std::string, 6> DetailLines(const PrintedRecord& record, const std::string& shownDate) {
    const auto text = [](int label, const std::string& value) {
        return FormatText("%s:\t%s", LoadString(label), value.c_str());
    };
    return {text(kArtistText, record.artist),
            text(kTitleText, record.title),
            FormatText("%s:\t%d", LoadString(kTracksText), record.trackCount),
            text(kTotalText, FormatPrintTime(record.discLengthMs)),
            text(kCategoryText, record.category),
            text(kPurchaseDateText, shownDate)};
}

}  // namespace tunedex
