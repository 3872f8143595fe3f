// Reads through the caches give what was written last, within one open and across opens,
// however often the caches evict.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalog/isam/bt3.h"
#include "catalog/isam/cache_budget.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

// Runs every catalog open of these tests with a cache budget of 1 and 1, so that pages are evicted
// often, and keeps a model of what was written to compare with.
class Bt3Cache : public CatalogTest {
protected:
    void SetUp() override {
        saved_ = bt3::CacheBudgetOfNewOpens();
        // Set before the base class sets up, because the budget applies only to opens that come
        // later. It outlives the test, so TearDown puts the old value back.
        bt3::CacheBudgetOfNewOpens() = bt3::CacheBudget{1, 1};
        CatalogTest::SetUp();
    }
    void TearDown() override {
        CatalogTest::TearDown();
        bt3::CacheBudgetOfNewOpens() = saved_;
    }

    // The record of disc `number` as it stands, or "" when bt3Find does not find it.
    std::string Read(int number) {
        // The front of the record serves as the search key. A successful bt3Find overwrites
        // buffer_ with the record found; 0 means not found and a negative length an error.
        MakeRecord(NumberedDisc(number)).copy(buffer_, 168);
        bt3Select(handle_, 0);
        const int16_t length = bt3Find(handle_, buffer_);
        EXPECT_GE(length, 0) << bt3ErrText();
        return length > 0 ? std::string(buffer_, static_cast<size_t>(length)) : std::string();
    }
    void Write(int number, int trackNameBytes) {
        const std::string record = MakeRecord(NumberedDisc(number, trackNameBytes));
        // Read also leaves the handle on the record, which bt3VlWrite then rewrites. It changes
        // buffer_ too, so the new record is copied in only afterwards.
        if (Read(number).empty()) {
            ASSERT_NE(Add(record), 0) << bt3ErrText();
        } else {
            record.copy(buffer_, record.size());
            ASSERT_EQ(bt3VlWrite(handle_, buffer_, static_cast<int>(record.size())),
                      static_cast<int>(record.size()))
                << bt3ErrText();
        }
        model_[number] = record;
    }
    void Delete(int number) {
        // More than a check: it positions the handle on the record that bt3Delete removes.
        ASSERT_FALSE(Read(number).empty());
        ASSERT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
        model_.erase(number);
    }
    void ExpectAllAsWritten() {
        for (const auto& [number, record] : model_) EXPECT_EQ(Read(number), record) << number;
    }

    // The last record written for each disc, changed only once the operation has succeeded.
    std::map<int, std::string> model_;

private:
    bt3::CacheBudget saved_;
};

TEST_F(Bt3Cache, ReadsGiveWhatWasWrittenWhateverWasEvictedBetween) {
    struct Order {
        const char* name;
        std::vector<int> steps;  // n > 0: write disc n (length from the step); n < 0: delete -n
    } const orders[] = {
        {"write, read back at once", {1, 2, 3, 4, 5}},
        {"rewrite after others evicted it", {1, 2, 3, 4, 5, 1, 5, 1}},
        {"grow and shrink in turn", {7, 7, 7, 8, 7, 8}},
        {"delete, then write again", {1, 2, 3, -2, 4, 2, -1, -3}},
    };
    Open();
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        int round = 0;
        for (const int step : order.steps) {
            // Lengths grow by 300 with each write of an order and deletes do not count: in the
            // third, disc 7 gets 300, 600, 900 and later 1500.
            if (step > 0)
                Write(step, 300 * (++round % 9));
            else
                Delete(-step);
            // An ASSERT inside Write or Delete leaves only that helper, so the test has to stop
            // itself.
            if (HasFatalFailure()) return;
            ExpectAllAsWritten();
        }
        Reopen();
        ExpectAllAsWritten();
    }
}

TEST_F(Bt3Cache, AWalkLongerThanTheCachesReturnsEveryRecordOnceInOrder) {
    Open();
    std::multimap<std::string, int> byArtist;
    for (int number = 0; number < 600; ++number) {
        const SampleDisc disc = NumberedDisc(number, number % 5 * 90);
        ASSERT_NE(Add(MakeRecord(disc)), 0) << bt3ErrText();
        byArtist.emplace(disc.artist, number);  // equal artists keep the order of adding
    }
    Reopen();
    bt3Select(handle_, 1);
    std::vector<int> walked;
    for (int16_t length = bt3Start(handle_, buffer_); length > 0 && bt3Status(handle_) != kBt3AtEnd;
         length = bt3Next(handle_, buffer_)) {
        uint32_t discLength = 0;
        // Puts the four length bytes at offset 2 together, lowest byte first in the record. A
        // length of 1000007 then stands for disc 7.
        for (int i = 3; i >= 0; --i)
            discLength = discLength << 8 | static_cast<uint8_t>(buffer_[2 + i]);
        walked.push_back(static_cast<int>(discLength) - 1000000);
    }
    std::vector<int> expected;
    for (const auto& [artist, number] : byArtist) expected.push_back(number);
    // One comparison finds records that are missing, repeated or out of order.
    EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace tunedex::testing
