// Keys of every kind the library supports, beyond the catalog's own: signed integers,
// descending order, keys of several segments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "catalog/isam/bt3.h"
#include "tests/isam/catalog_fixture.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

// Record: int16 at 0, int32 at 2, eight letters at 6, two bytes at 14.
constexpr int kLength = 16;

struct Sample {
    int16_t small;
    int32_t large;
    std::string letters;
    uint8_t tail[2];
};

std::string Bytes(const Sample& s) {
    std::string record(kLength, '\0');
    std::memcpy(&record[0], &s.small, 2);  // the test host is little-endian, like the files
    std::memcpy(&record[2], &s.large, 4);
    std::memcpy(&record[6], s.letters.data(), 8);
    record[14] = static_cast<char>(s.tail[0]);
    record[15] = static_cast<char>(s.tail[1]);
    return record;
}

const Bt3KeyPart kKinds[] = {
    {0, 2, kBt3KeyInt16},                      // 0: int16, unique
    {2, 4, kBt3KeyInt32 | kBt3KeyDuplicates},  // 1: int32
    {6, 8, kBt3KeyText | kBt3KeyDescending},   // 2: text, descending, unique
    {6, 4, kBt3KeyText | kBt3KeyDuplicates},   // 3: letters 1-4, then
    {14, 2, kBt3KeyBytes | kBt3KeySegment},    //    the two bytes
    {-1, -1, -1},
};

TEST(Bt3KeyKinds, EveryKindWalksInItsOwnOrder) {
    ScratchFolder folder;
    const std::string base = folder.BaseName("kinds");
    ASSERT_EQ(bt3VlCreate(base.c_str(), kKinds, 16, 100, 16), 0) << bt3ErrText();
    Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
    ASSERT_NE(handle, nullptr) << bt3ErrText();
    char* buffer = bt3GetBuff(handle, 100);

    std::mt19937 random(5);
    std::vector<Sample> added;
    for (int i = 0; i < 300; ++i) {
        Sample s{static_cast<int16_t>(i * 211 % 601 - 300),
                 static_cast<int32_t>(random() % 7) - 3,
                 "",
                 {}};
        s.letters =
            std::string(1, static_cast<char>('a' + i % 5)) + "bcd" + std::to_string(1000 + i);
        s.tail[0] = static_cast<uint8_t>(random() % 3 * 100);
        s.tail[1] = static_cast<uint8_t>(i % 2);
        Bytes(s).copy(buffer, kLength);
        ASSERT_EQ(bt3VlAdd(handle, buffer, kLength), kLength) << bt3ErrText();
        added.push_back(s);
    }
    // Expected orders over the positions in `added`, which are also the serial order.
    using Before = std::function<bool(const Sample&, const Sample&)>;
    const Before orders[] = {
        [](const Sample& a, const Sample& b) { return a.small < b.small; },
        [](const Sample& a, const Sample& b) { return a.large < b.large; },
        [](const Sample& a, const Sample& b) { return a.letters > b.letters; },
        // A text key compares its segments as one text, up to the first NUL.
        [](const Sample& a, const Sample& b) {
            const std::string x =
                a.letters.substr(0, 4) + std::string(reinterpret_cast<const char*>(a.tail), 2);
            const std::string y =
                b.letters.substr(0, 4) + std::string(reinterpret_cast<const char*>(b.tail), 2);
            return std::strncmp(x.c_str(), y.c_str(), 6) < 0;
        },
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        std::vector<int> expected(added.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return orders[k](added[static_cast<size_t>(a)], added[static_cast<size_t>(b)]);
        });
        ASSERT_EQ(bt3Select(handle, k), 0);
        std::vector<int> walked;
        for (int n = bt3Start(handle, buffer); bt3Status(handle) != kBt3AtEnd && n > 0;
             n = bt3Next(handle, buffer)) {
            walked.push_back(bt3GetCur(handle) - 1);
        }
        EXPECT_EQ(walked, expected);
    }
    // The unique int16 key refuses a second record with the same number.
    Bytes(Sample{added[7].small, 99, "zzzzzzzz", {1, 1}}).copy(buffer, kLength);
    EXPECT_EQ(bt3VlAdd(handle, buffer, kLength), 0);
    EXPECT_EQ(bt3ErrNum(), 357);
    bt3FreeBuff(buffer);
    EXPECT_EQ(bt3Close(handle), 0);
}

}  // namespace
}  // namespace tunedex::testing
