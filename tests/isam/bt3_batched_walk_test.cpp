// A walk reads the records of a leaf together, in the store's order: it must still give every
// record once, in the index's order and as last written, wherever the records lie in the store,
// with caches too small to keep anything, and with changes made in the same open (committed,
// held in the open's group, or made to records the walk has read ahead).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalog/isam/bt3.h"
#include "catalog/isam/cache_budget.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr int kIndexes = 4;

class Bt3BatchedWalk : public CatalogTest {
protected:
    void SetUp() override {
        saved_ = bt3::CacheBudgetOfNewOpens();
        bt3::CacheBudgetOfNewOpens() = bt3::CacheBudget{1, 1};
        CatalogTest::SetUp();
        if (HasFatalFailure()) return;
        Open();
        SpreadOverTheStore();
    }
    void TearDown() override {
        if (other_) bt3FreeBuff(other_);
        CatalogTest::TearDown();
        bt3::CacheBudgetOfNewOpens() = saved_;
    }

    // Adds discs in an order unlike any key's, then deletes every fifth and adds half of
    // those again at another length, so that they land in freed slots or at the store's end.
    void SpreadOverTheStore() {
        std::vector<int> numbers(400);
        for (int i = 0; i < 400; ++i) numbers[static_cast<size_t>(i)] = i;
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
        std::map<int, int32_t> addressOf;
        for (const int number : numbers) {
            addressOf[number] = AddDisc(number, number * 37 % 400);
            if (HasFatalFailure()) return;
        }
        for (int number = 0; number < 400; number += 5) {
            ASSERT_GT(bt3SetCur(handle_, addressOf[number], buffer_), 0) << bt3ErrText();
            ASSERT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
            model_.erase(addressOf[number]);
        }
        for (int number = 0; number < 400; number += 10) {
            AddDisc(number, (number * 53 + 120) % 400);
            if (HasFatalFailure()) return;
        }
    }

    int32_t AddDisc(int number, int trackNameBytes) {
        const std::string record = MakeRecord(NumberedDisc(number, trackNameBytes));
        const int32_t address = Add(record);
        EXPECT_NE(address, 0) << bt3ErrText();
        model_[address] = record;
        return address;
    }

    // Rewrites the record at `address` at another length, which moves it to another slot.
    void Rewrite(int32_t address, int round) {
        if (!other_) other_ = bt3GetBuff(handle_, kCatalogMaxRecordLength);
        ASSERT_GT(bt3SetCur(handle_, address, other_), 0) << bt3ErrText();
        std::string record = model_[address].substr(0, 168);
        record.append(static_cast<size_t>(40 + round * 29 % 300), static_cast<char>('a' + round % 26));
        record.copy(other_, record.size());
        const int length = static_cast<int>(record.size());
        ASSERT_EQ(bt3VlWrite(handle_, other_, length), length) << bt3ErrText();
        model_[address] = record;
    }

    void Delete(int32_t address) {
        if (!other_) other_ = bt3GetBuff(handle_, kCatalogMaxRecordLength);
        ASSERT_GT(bt3SetCur(handle_, address, other_), 0) << bt3ErrText();
        ASSERT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
        model_.erase(address);
    }

    // The addresses in the current index's order, from its keys alone.
    std::vector<int32_t> KeyOrder() {
        std::vector<int32_t> addresses;
        const auto visit = [](void* context, const char*, int, int32_t address) {
            static_cast<std::vector<int32_t>*>(context)->push_back(address);
            return 0;
        };
        EXPECT_GE(bt3WalkKeys(handle_, visit, &addresses), 0) << bt3ErrText();
        return addresses;
    }

    // Walks index `index` and checks that it gives every record of the model once, in the
    // order of the index's keys, with its bytes as last written.
    void ExpectWalkOf(int index) {
        SCOPED_TRACE("index " + std::to_string(index));
        ASSERT_EQ(bt3Select(handle_, index), 0) << bt3ErrText();
        const std::vector<int32_t> expected = KeyOrder();
        ASSERT_EQ(expected.size(), model_.size());
        std::vector<int32_t> walked;
        for (int16_t length = bt3Start(handle_, buffer_);
             length > 0 && bt3Status(handle_) != kBt3AtEnd; length = bt3Next(handle_, buffer_)) {
            const int32_t address = bt3GetCur(handle_);
            walked.push_back(address);
            EXPECT_EQ(std::string(buffer_, static_cast<size_t>(length)), model_[address])
                << "record at " << address;
        }
        EXPECT_EQ(walked, expected);
    }

    void ExpectEveryWalk() {
        for (int index = 0; index < kIndexes; ++index) ExpectWalkOf(index);
    }

    std::map<int32_t, std::string> model_;  // address -> record
    char* other_ = nullptr;

private:
    bt3::CacheBudget saved_;
};

TEST_F(Bt3BatchedWalk, GivesEveryRecordOnceInOrderWhereverItLies) {
    ExpectEveryWalk();
    Close();
    handle_ = bt3Open(base_.c_str(), kCatalogReadOnlyMode);
    ASSERT_NE(handle_, nullptr) << bt3ErrText();
    ExpectEveryWalk();
}

TEST_F(Bt3BatchedWalk, SeesTheChangesHeldInTheOpensGroup) {
    ASSERT_EQ(bt3GroupCommits(handle_), 0) << bt3ErrText();
    ExpectEveryWalk();  // some records now read ahead
    std::vector<int32_t> addresses;
    for (const auto& [address, record] : model_) addresses.push_back(address);
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (i % 3 == 0) Rewrite(addresses[i], static_cast<int>(i));
        if (i % 7 == 1) Delete(addresses[i]);
        if (HasFatalFailure()) return;
    }
    for (int number = 400; number < 440; ++number) AddDisc(number, number % 300);
    ExpectEveryWalk();
}

TEST_F(Bt3BatchedWalk, SeesChangesToRecordsItHasReadAhead) {
    // Along the walk, the record after the current one (read ahead with it) is rewritten or
    // deleted; the walk then goes on from the current record.
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "changes held in a group" : "each change committed");
        if (grouped) {
            ASSERT_EQ(bt3GroupCommits(handle_), 0) << bt3ErrText();
        }
        ASSERT_EQ(bt3Select(handle_, 0), 0) << bt3ErrText();
        std::vector<int32_t> order = KeyOrder();
        std::vector<int32_t> walked;
        int round = 0;
        for (int16_t length = bt3Start(handle_, buffer_);
             length > 0 && bt3Status(handle_) != kBt3AtEnd; length = bt3Next(handle_, buffer_)) {
            const int32_t address = bt3GetCur(handle_);
            walked.push_back(address);
            EXPECT_EQ(std::string(buffer_, static_cast<size_t>(length)), model_[address]);
            const auto at = std::find(order.begin(), order.end(), address);
            ASSERT_NE(at, order.end());
            if (at + 1 == order.end() || ++round % 3 == 0) continue;
            const int32_t following = *(at + 1);
            if (round % 4 == 0) {
                Delete(following);
                order.erase(at + 1);
            } else {
                Rewrite(following, round);
            }
            if (HasFatalFailure()) return;
            ASSERT_GT(bt3SetCur(handle_, address, buffer_), 0) << bt3ErrText();
        }
        EXPECT_EQ(walked, order);
        ExpectEveryWalk();
    }
}

}  // namespace
}  // namespace tunedex::testing
