#include "catalog/view/catalog_view_rows.h"

#include <charconv>

#include "resources/string_table.h"

namespace tunedex {

std::string RecordRowText(const RecordRowFields& shown, std::int32_t address, int digit) {
    std::string row;
    for (const std::string* field : {&shown.artist, &shown.title, &shown.category, &shown.codes,
                                     &shown.purchaseDate, &shown.tracks, &shown.playingTime}) {
        for (const char c : *field) row += c == '\t' ? ' ' : c;
        row += '\t';
    }
    return row + FormatText("%ld\t%d", static_cast<long>(address), digit);
}

std::string_view RowField(const std::string& row, int field) {
    std::size_t start = 0;
    for (int skipped = 0; skipped < field; ++skipped) {
        const std::size_t tab = row.find('\t', start);
        if (tab == std::string::npos) return {};
        start = tab + 1;
    }
    const std::size_t end = row.find('\t', start);
    return std::string_view(row).substr(start, end == std::string::npos ? end : end - start);
}

std::string TrackRowText(int track, const std::string& name, std::int32_t address, int digit) {
    return FormatText("%d\t%s\t\t%ld\t%d", track, name.c_str(), static_cast<long>(address), digit);
}

int RowDigit(const std::string& row) {
    if (row.empty()) return 0;
    const char last = row.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

std::int32_t RowAddress(const std::string& row) {
    // Read from the end: names and titles may hold tabs of their own.
    const std::size_t digitTab = row.rfind('\t');
    if (digitTab == std::string::npos || digitTab == 0) return 0;
    const std::size_t addressTab = row.rfind('\t', digitTab - 1);
    const std::size_t start = addressTab == std::string::npos ? 0 : addressTab + 1;
    long address = 0;
    std::from_chars(row.data() + start, row.data() + digitTab, address);
    return static_cast<std::int32_t>(address);
}

RowItem ItemOf(const CatalogRow& row) {
    return static_cast<RowItem>(static_cast<std::uint32_t>(row.address)) |
           static_cast<RowItem>(row.track & 0xFF) << 32 | static_cast<RowItem>(row.digit & 0xF) << 40;
}

CatalogRow RowOf(RowItem item) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(item & 0xFFFFFFFFu)),
            static_cast<int>(item >> 32 & 0xFF), static_cast<int>(item >> 40 & 0xF)};
}

}  // namespace tunedex
