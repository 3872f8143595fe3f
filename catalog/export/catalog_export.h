#pragma once

// The catalog as a spreadsheet file (CSV as RFC 4180 has it, UTF-8) or as one self-contained
// HTML page: a table of the records that sorts by a click on a heading, each record's track
// list folding out. Texts go from the catalog's stored form to UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/extra/disc_extras.h"
#include "catalog/printing/print_selection.h"

namespace tunedex {

// One record as exported; texts as stored.
struct ExportedRecord {
    std::string artist;
    std::string title;
    std::string category;
    std::string purchaseDate;  // YYYYMMDD as stored
    std::string codes;
    std::int32_t discLengthMs = 0;
    std::array<std::int32_t, 3> keyTrackLengthsMs{};  // tracks 1-3, from the disc key
    std::vector<std::string> trackNames;  // track 1 first, one for each track of the disc
    // From the catalog's side database; a catalog without one exports as it always did.
    std::optional<DiscExtras> extras = std::nullopt;
};

enum class ExportFormat { CsvPerRecord, CsvPerTrack, Html };

// The readable records of the catalog in artist order: every one, or with a `selection` those
// it takes; false when the catalog cannot be opened or the walk stopped at a record or page it
// could not read (the library's error says which).
bool ReadRecordsForExport(const std::string& catalogBaseName, std::vector<ExportedRecord>& out,
                          const PrintSelection* selection = nullptr);

// "1 record", "2 records": a count with its noun, as the exported page writes it.
std::string Counted(std::size_t count, std::string_view noun);

// A CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
std::string CsvField(std::string_view utf8);

// The whole file, header row first, lines ended by CR LF. When a record has extras, the
// per-record table has their columns after its own.
std::string ExportText(const std::vector<ExportedRecord>& records, ExportFormat format);

}  // namespace tunedex
