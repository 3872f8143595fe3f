#include "tools/tunfix/windows_1252.h"

#include <gtest/gtest.h>

namespace tunedex::tunfix {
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

}  // namespace
}  // namespace tunedex::tunfix
