// Walking an index's keys alone: every key once, in the index's order, as the index stores
// it, with the address of its record; nothing else of the handle changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalog/isam/bt3.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr size_t kDiscKeyAt = 2;
constexpr size_t kDiscKeyLength = 18;
constexpr size_t kArtistAt = 20;
constexpr size_t kArtistLength = 51;

struct Walked {
    std::vector<std::pair<std::string, int32_t>> keys;
    size_t stopAfter = std::numeric_limits<size_t>::max();
    std::function<void(const std::string& key, int32_t address)> onKey;
};

int Collect(void* context, const char* key, int length, int32_t address) {
    Walked& walked = *static_cast<Walked*>(context);
    walked.keys.emplace_back(std::string(key, static_cast<size_t>(length)), address);
    if (walked.onKey) walked.onKey(walked.keys.back().first, address);
    return walked.keys.size() >= walked.stopAfter ? 1 : 0;
}

class Bt3KeyWalk : public CatalogTest {
protected:
    // Walks index `index`; the keys given, and in `result` what bt3WalkKeys returned.
    Walked Walk(int index, int32_t& result, Walked walked = {}) {
        EXPECT_EQ(bt3Select(handle_, index), 0) << bt3ErrText();
        result = bt3WalkKeys(handle_, Collect, &walked);
        return walked;
    }

    // The record at `address` as the library reads it, with its serial number.
    std::string RecordAt(int32_t address, int32_t* serial = nullptr) {
        const int16_t length = bt3SetCur(handle_, address, buffer_);
        EXPECT_GT(length, 0) << bt3ErrText();
        if (serial) *serial = Hidden(buffer_);
        return length > 0 ? std::string(buffer_, static_cast<size_t>(length)) : std::string();
    }

    // Levels of index `index` from its root down its first children, read from the closed
    // file; 0 for an empty index.
    int Levels(int index) {
        const std::string file = Index();
        int levels = 0;
        for (int32_t page = Int32At(file, 250 * static_cast<size_t>(index) + 40); page != 0;
             page = Int32At(file, static_cast<size_t>(page) + 1)) {
            ++levels;
        }
        return levels;
    }

    // Disc key bytes of the records added and not deleted, in the index's order (unsigned
    // bytes), with their addresses.
    std::vector<std::pair<std::string, int32_t>> ExpectedDiscKeys() const {
        std::map<std::string, int32_t> sorted;
        for (const auto& [number, address] : added_)
            sorted.emplace(MakeRecord(NumberedDisc(number)).substr(kDiscKeyAt, kDiscKeyLength),
                           address);
        return {sorted.begin(), sorted.end()};
    }

    void AddNumbered(const std::vector<int>& numbers) {
        for (const int number : numbers) {
            const int32_t address = Add(MakeRecord(NumberedDisc(number, number % 5 * 40)));
            ASSERT_NE(address, 0) << bt3ErrText();
            added_[number] = address;
        }
    }
    void DeleteNumbered(const std::vector<int>& numbers) {
        for (const int number : numbers) {
            ASSERT_GT(RecordAt(added_.at(number)).size(), 0u);
            ASSERT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
            added_.erase(number);
        }
    }

    std::map<int, int32_t> added_;  // disc number -> record address
};

std::vector<int> Shuffled(int from, int to, unsigned seed) {
    std::vector<int> numbers;
    for (int n = from; n < to; ++n) numbers.push_back(n);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(seed));
    return numbers;
}

TEST_F(Bt3KeyWalk, EveryKeyOnceInOrderAsStoredThroughSplitsAndDeletes) {
    struct Round {
        const char* name;
        std::vector<int> adds;
        std::vector<int> deletes;
    } rounds[] = {
        {"600 added in random order", Shuffled(0, 600, 1), {}},
        {"every third deleted", {}, {}},
        {"all but 20 deleted", {}, {}},
        {"400 more added", Shuffled(600, 1000, 2), {}},
    };
    for (int n = 0; n < 600; n += 3) rounds[1].deletes.push_back(n);
    for (const int n : Shuffled(0, 600, 3))
        if (n % 3 != 0 && n >= 30) rounds[2].deletes.push_back(n);

    Open();
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        AddNumbered(round.adds);
        DeleteNumbered(round.deletes);
        // Within the open that changed the files, then from the files alone.
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "after reopening" : "in the same open");
            if (reopened) Reopen();
            Walked check;
            // The visitor reads each record, as a search does once it finds its key.
            check.onKey = [this](const std::string& key, int32_t address) {
                EXPECT_EQ(key, RecordAt(address).substr(kDiscKeyAt, kDiscKeyLength)) << address;
            };
            int32_t result = 0;
            const Walked walked = Walk(0, result, std::move(check));
            EXPECT_EQ(result, static_cast<int32_t>(added_.size())) << bt3ErrText();
            EXPECT_EQ(walked.keys, ExpectedDiscKeys());
        }
    }
    Close();
    // 420 keys at most 14 to a page cannot stand in two levels (at most 14 + 15 * 14).
    EXPECT_GE(Levels(0), 3);
}

TEST_F(Bt3KeyWalk, KeysOfAnIndexWithDuplicatesComeWithoutTheSerialInTheirOrder) {
    Open();
    AddNumbered(Shuffled(0, 500, 4));  // 97 artists: about five records each
    int32_t result = 0;
    const Walked walked = Walk(1, result);
    ASSERT_EQ(result, 500) << bt3ErrText();
    ASSERT_EQ(walked.keys.size(), 500u);
    std::string previousArtist;
    int32_t previousSerial = 0;
    std::vector<int32_t> addresses;
    for (const auto& [key, address] : walked.keys) {
        int32_t serial = 0;
        const std::string record = RecordAt(address, &serial);
        ASSERT_EQ(key, record.substr(kArtistAt, kArtistLength)) << address;
        const std::string artist = key.c_str();  // the text ends at its NUL
        ASSERT_LE(previousArtist, artist);
        if (artist == previousArtist) {
            EXPECT_LT(previousSerial, serial) << artist;
        }
        previousArtist = artist;
        previousSerial = serial;
        addresses.push_back(address);
    }
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(std::adjacent_find(addresses.begin(), addresses.end()), addresses.end());
}

TEST_F(Bt3KeyWalk, AnEmptyIndexGivesNoKey) {
    struct Case {
        const char* name;
        std::vector<int> addedThenDeleted;
    } const cases[] = {
        {"never a record", {}},
        {"every record deleted", Shuffled(0, 120, 5)},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddNumbered(c.addedThenDeleted);
        DeleteNumbered(c.addedThenDeleted);
        for (const int index : {0, 2}) {
            int32_t result = -1;
            EXPECT_TRUE(Walk(index, result).keys.empty()) << index;
            EXPECT_EQ(result, 0) << bt3ErrText();
        }
    }
}

TEST_F(Bt3KeyWalk, StoppingEndsTheWalkAndThePositionStaysWhereItWas) {
    Open();
    AddNumbered(Shuffled(0, 200, 6));
    ASSERT_EQ(bt3Select(handle_, 0), 0);
    ASSERT_GT(bt3Start(handle_, buffer_), 0);
    for (int i = 0; i < 40; ++i) ASSERT_GT(bt3Next(handle_, buffer_), 0) << bt3ErrText();
    const int32_t current = bt3GetCur(handle_);
    ASSERT_GT(bt3Next(handle_, buffer_), 0);
    const std::string following(buffer_, kDiscKeyAt + kDiscKeyLength);
    ASSERT_GT(bt3SetCur(handle_, current, buffer_), 0);

    Walked stopping;
    stopping.stopAfter = 7;
    int32_t result = 0;
    const Walked walked = Walk(0, result, stopping);
    EXPECT_EQ(result, 7);
    ASSERT_EQ(walked.keys.size(), 7u);
    const auto expected = ExpectedDiscKeys();
    EXPECT_TRUE(std::equal(walked.keys.begin(), walked.keys.end(), expected.begin()));

    EXPECT_EQ(bt3GetCur(handle_), current);
    ASSERT_GT(bt3Next(handle_, buffer_), 0) << bt3ErrText();
    EXPECT_EQ(std::string(buffer_, kDiscKeyAt + kDiscKeyLength), following);
}

TEST_F(Bt3KeyWalk, MisuseAndDamageEndInErrors) {
    Open();
    AddNumbered(Shuffled(0, 300, 7));
    Walked walked;
    EXPECT_EQ(bt3WalkKeys(nullptr, Collect, &walked), -1);
    EXPECT_EQ(bt3ErrNum(), 17);
    EXPECT_EQ(bt3WalkKeys(handle_, nullptr, nullptr), -1);
    EXPECT_EQ(bt3ErrNum(), 20);
    EXPECT_TRUE(walked.keys.empty());

    // A visitor that changes the file set would leave the walk on pages that no longer hold.
    Walked deleting;
    deleting.onKey = [this](const std::string&, int32_t address) {
        if (bt3SetCur(handle_, address, buffer_) > 0) bt3Delete(handle_);
    };
    int32_t result = 0;
    Walk(0, result, std::move(deleting));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(bt3ErrNum(), 20) << bt3ErrText();
    Close();
    EXPECT_TRUE(IsIntact(bt3::CheckFileSet(base_)));

    // The root's last child is the root itself: the walk would come round again for ever.
    const std::string file = Index();
    const int32_t root = Int32At(file, 40);
    const int count = static_cast<uint8_t>(file.at(static_cast<size_t>(root)));
    ASSERT_NE(Int32At(file, static_cast<size_t>(root) + 1), 0) << "root is a leaf";
    PatchInt32(base_ + ".nx", root + 5 + (count - 1) * 26 + 18, root);
    Open();
    const Walked cycled = Walk(0, result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(bt3ErrNum(), 142) << bt3ErrText();
    EXPECT_LT(cycled.keys.size(), 300u);
    EXPECT_EQ(std::adjacent_find(cycled.keys.begin(), cycled.keys.end(),
                                 [](const auto& a, const auto& b) { return a.first >= b.first; }),
              cycled.keys.end())
        << "a key given twice";
}

}  // namespace
}  // namespace tunedex::testing
