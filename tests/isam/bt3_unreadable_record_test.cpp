// A walk meets a record it cannot read: the step reports that record's error, and the walk
// goes on past it to every other record in order.

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr int kRecords = 30;

struct UnreadableCase {
    const char* name;
    int position;  // in the artist order, from 0
    bool tooLong;  // longer than the walk's buffer; else its slot is damaged
    int error;
};

class Bt3UnreadableRecord : public CatalogTest {
protected:
    // A catalog of its own for `c`, with records whose artists give the order of their
    // addresses; the one at `c.position` cannot be read. Its address.
    int32_t Fill(const UnreadableCase& c) {
        base_ = folder_.BaseName(c.name);
        EXPECT_EQ(bt3VlCreate(base_.c_str(), CatalogKeyTable, 200, 5000, 64), 0) << bt3ErrText();
        Open();
        char* large = bt3GetBuff(handle_, 5050);
        for (int i = 0; i < kRecords; ++i) {
            SampleDisc disc = NumberedDisc(i + 1, i == c.position && c.tooLong ? 5050 - 168 : 0);
            char artist[16];
            std::snprintf(artist, sizeof artist, "Artist %02d", i);
            disc.artist = artist;
            const std::string record = MakeRecord(disc);
            record.copy(large, record.size());
            EXPECT_EQ(bt3VlAdd(handle_, large, static_cast<int>(record.size())),
                      static_cast<int>(record.size()))
                << bt3ErrText();
        }
        bt3FreeBuff(large);
        Close();
        const int32_t damaged = c.position + 1;
        if (!c.tooLong) PatchInt16(base_ + ".st", SlotOf(damaged), 64);
        Open();
        EXPECT_EQ(bt3Select(handle_, kArtistIndex), 0);
        return damaged;
    }
};

TEST_F(Bt3UnreadableRecord, TheWalkReportsItOnceAndGoesOnPastIt) {
    const UnreadableCase cases[] = {
        {"damaged slot in the middle", kRecords / 2, false, 438},
        {"damaged slot first", 0, false, 438},
        {"damaged slot last", kRecords - 1, false, 438},
        {"too long in the middle", kRecords / 2, true, 437},
        {"too long first", 0, true, 437},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t damaged = Fill(c);
        std::vector<int32_t> read, expected;
        std::vector<std::pair<int32_t, int>> failed;
        for (int n = bt3Start(handle_, buffer_); bt3Status(handle_) != kBt3AtEnd;
             n = bt3Next(handle_, buffer_)) {
            if (n > 0)
                read.push_back(bt3GetCur(handle_));
            else
                failed.emplace_back(bt3GetCur(handle_), bt3ErrNum());
            if (read.size() + failed.size() > 2 * kRecords) break;
        }
        for (int32_t address = 1; address <= kRecords; ++address) {
            if (address != damaged) expected.push_back(address);
        }
        EXPECT_EQ(read, expected);
        EXPECT_EQ(failed, (std::vector<std::pair<int32_t, int>>{{damaged, c.error}}));

        // Where the walk stands, the record is current but was not read: it cannot be changed.
        for (int n = bt3Start(handle_, buffer_); n > 0; n = bt3Next(handle_, buffer_)) {
        }
        EXPECT_EQ(bt3GetCur(handle_), damaged);
        EXPECT_EQ(bt3Delete(handle_), -1);
        EXPECT_EQ(bt3ErrNum(), 349);
        EXPECT_EQ(bt3VlWrite(handle_, buffer_, 168), -1);
        EXPECT_EQ(bt3ErrNum(), 349);
        EXPECT_EQ(bt3Count(handle_), kRecords);
        Close();
    }
}

}  // namespace
}  // namespace tunedex::testing
