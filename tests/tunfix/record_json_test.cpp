/*
 * Compares whole JSON lines made from record bytes, so the expected strings fix the key order, the
 * text conversion, the escaping and the hex copy at once.
 */
#include "tools/tunfix/record_json.h"

#include <gtest/gtest.h>

#include "tests/isam/sample_records.h"

namespace tunedex::tunfix {
namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (const char c : bytes) {
        // Without the cast, a byte such as 0xF6 is sign-extended where char is signed and no
        // longer fits two digits.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        out += digits;
    }
    return out;
}

TEST(RecordJson, FieldsAreConvertedAndEscaped) {
    testing::SampleDisc disc;
    disc.discLengthMs = 1234567;
    disc.trackCount = 2;
    disc.artist = "Mot\xF6rhead \"\\\x80";
    disc.title = "Ace\x01";
    disc.purchaseDate = "19801108";
    disc.category = "\xD0\xA0\xD0\xBE\xD0\xBA";  // stored as UTF-8: Windows-1252 has no Cyrillic
    // The explicit length keeps the zero bytes that end the track names; these 8 bytes bring the
    // length to 176.
    const std::string bytes = testing::MakeRecord(disc) + std::string("One\0Two\0", 8);
    EXPECT_EQ(
        RecordJsonLine({7, 42, bytes}),
        "{\"address\":7,\"serial\":42,\"length\":176,\"discLengthMs\":1234567,"
        "\"trackCount\":2,\"artist\":\"Mot\xC3\xB6rhead \\\"\\\\\xE2\x82\xAC\","
        "\"title\":\"Ace\\u0001\",\"category\":\"\xD0\xA0\xD0\xBE\xD0\xBA\",\"date\":\"19801108\","
        "\"codes\":\"\",\"tracks\":[\"One\",\"Two\"],\"bytes\":\"" +
            Hex(bytes) + "\"}");
}

TEST(RecordJson, AShortRecordReadsAsIfItsMissingBytesWereZeros) {
    // Lowest byte first, bytes 2 to 5 hold 16 and bytes 6 and 7 hold 3; that count still gives
    // three tracks, all empty. The literal is split because \x00ab would be read as one hex
    // escape.
    const std::string bytes(
        "\xC8\x00\x10\x00\x00\x00\x03\x00"
        "ab",
        10);
    EXPECT_EQ(RecordJsonLine({1, 1, bytes}),
              "{\"address\":1,\"serial\":1,\"length\":10,\"discLengthMs\":16,\"trackCount\":3,"
              "\"artist\":\"\",\"title\":\"\",\"category\":\"\",\"date\":\"\",\"codes\":\"\","
              "\"tracks\":[\"\",\"\",\"\"],\"bytes\":\"" +
                  Hex(bytes) + "\"}");
}

}  // namespace
}  // namespace tunedex::tunfix
