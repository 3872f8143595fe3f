#pragma once

// The numbers of the side database's texts in the string table.

namespace tunedex {

constexpr int kErrorCaption = 1;                // "Error!"
constexpr int kExtrasNotImportedString = 550;  // "...could not be imported: %s"
constexpr int kExtrasNotSavedString = 551;     // "...could not be saved: %s"
constexpr int kExtrasNeedArtistString = 552;   // the disc has no record to keep them with
constexpr int kNoCoverImageString = 553;       // "'%s' is no JPEG or PNG image."
constexpr int kCoverTooLargeString = 554;      // "'%s' is too large for a cover..."
constexpr int kBarcodeDigitsString = 555;      // "A barcode has 8, 12 or 13 digits."
constexpr int kDiscOfSetString = 556;          // "Disc %d of %d: ..."
constexpr int kCoverFilesString = 557;         // the file dialog's filter name
constexpr int kCoverTitleString = 558;         // the file dialog's title
constexpr int kAllFilesString = 666;           // "All Files", the file dialogs' last filter
constexpr int kExtrasNotDeletedString = 800;   // "...deleted, but not its disc's barcode..."
constexpr int kStaleExtrasKeptString = 801;    // an earlier record's extras could not go

}  // namespace tunedex
