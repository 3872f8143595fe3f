/*
 * Checks the conversion between Windows-1252 bytes and Unicode both ways: text to UTF-8 by
 * samples, single bytes by a full round trip.
 */
#include "platform/windows_1252.h"

#include <gtest/gtest.h>

namespace tunedex {
namespace {

TEST(Windows1252, EveryKindOfByteBecomesItsUtf8) {
    struct Case {
        const char* ansi;
        const char* utf8;
    } const cases[] = {
        {"Abc 09", "Abc 09"},
        {"\x80", "\xE2\x82\xAC"},  // euro sign
        {"\x85", "\xE2\x80\xA6"},  // ellipsis
        {"\x9F", "\xC5\xB8"},      // Y with diaeresis
        {"\x81", "\xC2\x81"},      // undefined: itself
        {"\xA0", "\xC2\xA0"},      // no-break space
        {"Mot\xF6rhead", "Mot\xC3\xB6rhead"},
        {"\xFF", "\xC3\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8FromWindows1252(c.ansi), c.utf8) << c.ansi;
}

TEST(Windows1252, EveryByteComesBackFromItsCodePointAndOthersHaveNone) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(Windows1252ByteOf(CodePointOfWindows1252(static_cast<unsigned char>(byte))),
                  byte);
    }
    // U+0100 lies just past the one-byte range and U+20AD just after the euro sign; no byte stands
    // for them, so the answer is -1.
    for (const char16_t foreign : {u'\u0100', u'\u20AD', u'\u4E2D'}) {
        EXPECT_EQ(Windows1252ByteOf(foreign), -1);
    }
}

}  // namespace
}  // namespace tunedex
