#include "tools/tunfix/record_json.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalog/record/catalog_record.h"
#include "platform/utf8_text.h"

namespace tunedex::tunfix {
namespace {

// A JSON string of a stored text (Windows-1252, or UTF-8 where Windows-1252 could not hold it).
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : Utf8FromStoredText(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

}  // namespace

std::string RecordJsonLine(const DumpedRecord& record) {
    // A short record reads as if its missing bytes were zeros.
    std::string fixed = record.bytes;
    if (fixed.size() < kTrackNamesOffset) fixed.resize(kTrackNamesOffset, '\0');
    const char* bytes = fixed.data();
    const DiscKey key = ReadDiscKey(bytes);
    const size_t trackCount =
        key.trackCount > 0 ? std::min<size_t>(static_cast<size_t>(key.trackCount), kMaxRecordTracks)
                           : 0;
    const std::vector<std::string> trackNames =
        ReadTrackNames(bytes, record.bytes.size(), trackCount);

    std::string line = "{\"address\":" + std::to_string(record.address) +
                       ",\"serial\":" + std::to_string(record.serial) +
                       ",\"length\":" + std::to_string(record.bytes.size()) +
                       ",\"discLengthMs\":" + std::to_string(key.discLengthMs) +
                       ",\"trackCount\":" + std::to_string(key.trackCount);
    line += ",\"artist\":" + Quoted(ReadTextField(bytes, kArtistOffset, kArtistSize));
    line += ",\"title\":" + Quoted(ReadTextField(bytes, kTitleOffset, kTitleSize));
    line += ",\"category\":" + Quoted(ReadTextField(bytes, kCategoryOffset, kCategorySize));
    line += ",\"date\":" + Quoted(ReadTextField(bytes, kPurchaseDateOffset, kPurchaseDateSize));
    line += ",\"codes\":" + Quoted(ReadTextField(bytes, kCodesOffset, kCodesSize));
    line += ",\"tracks\":[";
    for (size_t i = 0; i < trackNames.size(); ++i) {
        if (i > 0) line += ',';
        line += Quoted(trackNames[i]);
    }
    line += "],\"bytes\":\"" + Hex(record.bytes) + "\"}";
    return line;
}

}  // namespace tunedex::tunfix
