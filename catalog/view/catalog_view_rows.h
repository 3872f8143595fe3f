#pragma once

// The rows of the catalog view's list. The list keeps each row as a CatalogRow in one RowItem
// (address, track number, state digit); its text is made from the record when it is drawn.
// Each row's text has tab-separated fields that end with the record's storage address and
// the state digit:
//   record row  "artist<Tab>title<Tab>category<Tab>codes<Tab>date<Tab>tracks<Tab>time<Tab>
//                address<Tab>digit"
//   track row   "number<Tab>name<Tab><Tab>address<Tab>digit"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogs/row_drawing.h"

namespace tunedex {

// Bits of the state digit.
constexpr int kRowOpen = 1;        // record row: its track rows follow it
constexpr int kRowTrack = 2;       // the row is a track row
constexpr int kRowRecordings = 4;  // record: it has a waveFolder; track: its wave file exists

constexpr int kMaxTrackRows = 99;

// What the list keeps of a row. A record row (track 0) keeps only the open bit of its digit:
// whether it has recordings comes with its texts. A track row keeps its whole digit.
struct CatalogRow {
    std::int32_t address = 0;
    int track = 0;  // from 1; 0 for a record row
    int digit = 0;
    bool operator==(const CatalogRow&) const = default;
};
RowItem ItemOf(const CatalogRow& row);
CatalogRow RowOf(RowItem item);

// A record row's columns as the list shows them (cut to their columns' widths).
struct RecordRowFields {
    std::string artist;
    std::string title;
    std::string category;
    std::string codes;
    std::string purchaseDate;
    std::string tracks;
    std::string playingTime;
};

// Tabs inside the fields become blanks, so every field keeps its column.
std::string RecordRowText(const RecordRowFields& shown, std::int32_t address, int digit);
// `track` counted from 1.
std::string TrackRowText(int track, const std::string& name, std::int32_t address, int digit);

// Field `field` (from 0) of a row; empty past its last.
std::string_view RowField(const std::string& row, int field);

// The state digit (its last character); 0 for an empty row.
int RowDigit(const std::string& row);
// The address field (the one before the digit); 0 when there is none.
std::int32_t RowAddress(const std::string& row);

// A row is a track row exactly when its digit without the recordings bit is 2.
inline bool IsTrackDigit(int digit) {
    return (digit & ~kRowRecordings) == kRowTrack;
}
inline bool IsTrackRow(const std::string& row) {
    return IsTrackDigit(RowDigit(row));
}

}  // namespace tunedex
