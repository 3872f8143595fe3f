/*
 * Copies the fields of a raw catalog record into strings and numbers a print can use, and formats
 * its length and date. The result holds no pointer into the record, so the same buffer can take
 * the next record straight away.
 */
#include "catalog/printing/printed_record.h"

#include "catalog/record/catalog_record.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

// substr throws when its start lies past the end, so a short or empty date gives an empty part
// here.
std::string Part(const std::string& text, size_t from, size_t length) {
    return from < text.size() ? text.substr(from, length) : std::string();
}

}  // namespace

PrintedRecord ReadPrintedRecord(const char* record) {
    const DiscKey key = ReadDiscKey(record);
    PrintedRecord printed;
    printed.artist = ReadTextField(record, kArtistOffset, kArtistSize);
    printed.title = ReadTextField(record, kTitleOffset, kTitleSize);
    printed.trackCount = key.trackCount;
    printed.discLengthMs = key.discLengthMs;
    printed.category = ReadTextField(record, kCategoryOffset, kCategorySize);
    printed.purchaseDate = ReadTextField(record, kPurchaseDateOffset, kPurchaseDateSize);
    printed.codes = ReadTextField(record, kCodesOffset, kCodesSize);
    return printed;
}

// Drops the fraction of a second and has no hours: 3725900 ms gives "62:05".
std::string FormatPrintTime(int32_t ms) {
    return FormatText("%02ld:%02ld", static_cast<long>(ms / 60000),
                      static_cast<long>(ms % 60000 / 1000));
}

// The widths pad what is lacking, so "199907" comes out as "07/  /1999".
std::string FormatPrintDate(const std::string& stored) {
    return FormatText("%2.2s/%2.2s/%4.4s", Part(stored, 4, 2).c_str(), Part(stored, 6, 2).c_str(),
                      Part(stored, 0, 4).c_str());
}

}  // namespace tunedex
