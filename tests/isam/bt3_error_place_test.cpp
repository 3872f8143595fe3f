// An error's text names the place where it arose, not that of a helper that raised it on the
// caller's behalf.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

using Bt3ErrorPlaces = CatalogTest;

// Each case provokes one failure on an open catalog to which the test has added no record, then
// takes the error number, line and file out of the message. The set of places grows across the
// cases, so each failure is compared with all those before it.
TEST_F(Bt3ErrorPlaces, DifferentFailuresNameDifferentPlaces) {
    Open();
    char foreign[200] = {};
    struct Case {
        const char* name;
        std::function<int()> fail;
        int error;
    } const cases[] = {
        {"missing index", [&] { return bt3Select(handle_, 9); }, 351},
        {"walk with a foreign buffer", [&] { return bt3Start(handle_, foreign); }, 360},
        {"missing address", [&] { return bt3SetCur(handle_, 5, buffer_); }, 141},
        {"rewrite without a current record", [&] { return bt3VlWrite(handle_, buffer_, 168); },
         348},
        {"delete without a current record", [&] { return bt3Delete(handle_); }, 348},
        {"too long a record", [&] { return bt3VlAdd(handle_, buffer_, 6000); }, 437},
    };
    // Captures the error number, the line and the file name. The match must cover the whole text,
    // and the dot takes no line break, so a trailing newline would fail.
    const std::regex form(R"(Error +([0-9]+) \(line +([0-9]+), ([^)]+)\): .+)");
    std::set<std::pair<std::string, std::string>> places;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fail(), -1);
        // Kept in a named string because the captures in `parts` point into it.
        const std::string text = bt3ErrText();
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(text, parts, form)) << text;
        EXPECT_EQ(std::stoi(parts[1]), c.error) << text;
        EXPECT_EQ(parts[3].str().rfind("bt3_file.", 0), std::string::npos) << text;
        // The insertion fails when the line and file pair is already there, so the two cases
        // sharing error 348 must still differ in place.
        EXPECT_TRUE(places.emplace(parts[2], parts[3]).second) << text;
    }
}

}  // namespace
}  // namespace tunedex::testing
