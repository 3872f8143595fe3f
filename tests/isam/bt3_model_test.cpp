// Thousands of random changes against an in-memory model of the catalog; after every round
// the files are closed and read back by the independent layout checker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "catalog/isam/cache_budget.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

// Runs seeded random adds, rewrites, deletes, searches and walks against the library and an
// in-memory CatalogModel side by side. Each step predicts the result from the model, calls the
// library, compares address, serial number, bytes or error, and only then updates the model. After
// each round the four indexes are walked, the files are closed and CheckFiles compares them with
// the model, and the set is opened again with the model carried over. Steps use ASSERT macros,
// which leave only the step itself, so the driving loop must ask for failures. The second fixture
// repeats the run with minimal caches.
constexpr int kRounds = 10;
constexpr int kStepsPerRound = 350;
// Much smaller than the number of adds in a run, so that disc keys collide often and refused adds
// are covered as well.
constexpr int kDiscKeyPool = 300;

// A rewrite changes the bytes but keeps the serial number, which therefore still gives the
// record's place among equal keys.
struct ModelRecord {
    int32_t serial;
    std::string bytes;
};

struct KeyField {
    size_t offset;
    size_t length;
    bool text;
    bool unique;
};
// The position in this table is the index number passed to bt3Select, so the order of the entries
// matters.
constexpr KeyField kKeyFields[] = {
    {2, 18, false, true}, {20, 51, true, false}, {71, 51, true, false}, {153, 8, false, false}};

// Text keys end at their first zero byte, so bytes after it do not count; the other keys compare
// over their full length. Both compare as unsigned bytes, which puts "\xc4rzte" after "Zappa", and
// "Bach" sorts before "Bach ". The result is reduced to -1, 0 or 1.
int CompareField(const KeyField& field, const std::string& a, const std::string& b) {
    const int order =
        field.text ? std::strncmp(a.c_str() + field.offset, b.c_str() + field.offset, field.length)
                   : std::memcmp(a.data() + field.offset, b.data() + field.offset, field.length);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

class CatalogModel {
public:
    std::map<int32_t, ModelRecord> records;
    std::vector<int32_t> freeAddresses;  // the last one is reused first
    int32_t highest = 0;
    int32_t lastSerial = 0;

    // With addresses 1 to 6 in use, deleting 5 and then 2 makes the next adds take 2, then 5, then
    // 7. Deleting the highest address does not lower `highest`.
    int32_t NextAddress() const {
        return freeAddresses.empty() ? highest + 1 : freeAddresses.back();
    }

    // Zero can stand for "none" because record addresses start at 1. On a rewrite the result may
    // be the record itself, so the caller has to tell that apart from a collision.
    int32_t WithDiscKey(const std::string& bytes) const {
        for (const auto& [address, record] : records) {
            if (CompareField(kKeyFields[0], record.bytes, bytes) == 0) return address;
        }
        return 0;
    }

    // Stores the current lastSerial, so the caller must have counted the add before.
    void Add(int32_t address, const std::string& bytes) {
        if (!freeAddresses.empty() && freeAddresses.back() == address) freeAddresses.pop_back();
        highest = std::max(highest, address);
        records[address] = {lastSerial, bytes};
    }

    void Delete(int32_t address) {
        records.erase(address);
        freeAddresses.push_back(address);
    }

    // Equal keys come in the order of their serial numbers, not of their addresses: a reused low
    // address with a newer serial number sorts behind older records.
    std::vector<int32_t> Order(size_t k) const {
        std::vector<int32_t> order;
        for (const auto& entry : records) order.push_back(entry.first);
        std::sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
            const ModelRecord &a = records.at(x), &b = records.at(y);
            const int byField = CompareField(kKeyFields[k], a.bytes, b.bytes);
            return byField != 0 ? byField < 0 : a.serial < b.serial;
        });
        return order;
    }
};

class Bt3Model : public CatalogTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void RunRandomChanges();

    // Seeded by the test parameter, so a failing run can be repeated. The distribution's algorithm
    // is left to the standard library, so another library may draw a different sequence from the
    // same seed.
    std::mt19937 random_{GetParam()};
    CatalogModel model_;

    // Gives 0 to below - 1; `below` must be at least 1, or the range is not valid.
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // The short lists make equal artists, titles and dates frequent, which exercises the indexes
    // with duplicates. The numbers given to Pick must match the lengths of the lists.
    std::string RandomRecord() {
        static const char* const artists[] = {"", "Abba", "Bach", "Bach ", "Zappa", "\xc4rzte"};
        static const char* const titles[] = {"A",       "B",   "Live", "Live!",
                                             "Best of", "Zzz", "",     "Op. 1"};
        static const char* const dates[] = {"19991231", "20000101", "19870615", "20231001",
                                            "00000000"};
        SampleDisc disc = NumberedDisc(Pick(kDiscKeyPool));
        disc.artist = artists[Pick(6)];
        disc.title = titles[Pick(8)];
        disc.purchaseDate = dates[Pick(5)];
        // One record in ten draws up to 4882 extra bytes, for a total of at most 5050, the most
        // the largest slot takes. The others stay below 568 bytes, so that slots are often freed
        // and reused within the same classes.
        disc.trackNameBytes = Pick(10) == 0 ? Pick(5050 - 168 + 1) : Pick(400);
        return MakeRecord(disc);
    }

    // The model must not be empty: Pick(0) has no valid range. The callers check this first.
    int32_t RandomAddress() {
        auto it = model_.records.begin();
        std::advance(it, Pick(static_cast<int>(model_.records.size())));
        return it->first;
    }

    // Taken from the library on first use, which needs an open handle, then kept through the
    // closing and reopening between rounds.
    char* Large() {
        if (!large_) large_ = bt3GetBuff(handle_, 5050);
        return large_;
    }

    void TearDown() override {
        if (large_) bt3FreeBuff(large_);
        CatalogTest::TearDown();
    }

    void StepAdd() {
        const std::string record = RandomRecord();
        record.copy(Large(), record.size());
        // Asked before the call, because model_.Add takes the address off the free list.
        const int32_t expectedAddress = model_.NextAddress();
        const int16_t result = bt3VlAdd(handle_, Large(), static_cast<int>(record.size()));
        // Counted before the check for a duplicate because a refused add uses up a serial number
        // too.
        ++model_.lastSerial;
        if (model_.WithDiscKey(record) != 0) {
            ASSERT_EQ(result, 0);
            ASSERT_EQ(bt3ErrNum(), 357);
            return;
        }
        ASSERT_EQ(result, static_cast<int>(record.size())) << bt3ErrText();
        ASSERT_EQ(bt3GetCur(handle_), expectedAddress);
        ASSERT_EQ(Hidden(Large()), model_.lastSerial);
        model_.Add(expectedAddress, record);
    }

    // Reads a random record, lets `change` alter it, and writes it back.
    template <class Change>
    void StepRewrite(Change change) {
        if (model_.records.empty()) return;
        const int32_t address = RandomAddress();
        ModelRecord& expected = model_.records[address];
        // Reading first makes the record current, which is what the write acts on, and also checks
        // the stored bytes against the model.
        ASSERT_EQ(bt3SetCur(handle_, address, Large()), static_cast<int>(expected.bytes.size()));
        ASSERT_EQ(std::string(Large(), expected.bytes.size()), expected.bytes);
        std::string changed = change(expected.bytes);
        changed.copy(Large(), changed.size());
        const int16_t result = bt3VlWrite(handle_, Large(), static_cast<int>(changed.size()));
        const int32_t holder = model_.WithDiscKey(changed);
        // Finding the record's own address only means that its disc key is unchanged. A collision
        // gives -1 here, whereas an add gives 0 with the same error number, and the model then
        // stays as it was.
        if (holder != 0 && holder != address) {
            ASSERT_EQ(result, -1);
            ASSERT_EQ(bt3ErrNum(), 357);
            return;
        }
        ASSERT_EQ(result, static_cast<int>(changed.size())) << bt3ErrText();
        expected.bytes = changed;
    }

    void StepDelete() {
        if (model_.records.empty()) return;
        const int32_t address = RandomAddress();
        // A delete acts on the current record and needs it to have been read, hence the
        // positioning call first.
        ASSERT_GT(bt3SetCur(handle_, address, Large()), 0);
        ASSERT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
        model_.Delete(address);
    }

    void StepFind() {
        const std::string probe = MakeRecord(NumberedDisc(Pick(kDiscKeyPool)));
        probe.copy(Large(), probe.size());
        // Walks leave another index selected, so the disc-key index has to be chosen again for
        // each search.
        ASSERT_EQ(bt3Select(handle_, 0), 0);
        const int16_t result = bt3Find(handle_, Large());
        const int32_t holder = model_.WithDiscKey(probe);
        if (holder == 0) {
            ASSERT_EQ(result, 0);
            return;
        }
        const std::string& expected = model_.records[holder].bytes;
        ASSERT_EQ(result, static_cast<int>(expected.size()));
        ASSERT_EQ(bt3GetCur(handle_), holder);
        ASSERT_EQ(std::string(Large(), expected.size()), expected);
    }

    // Walks index k from start to end and compares each stop with the model's order. For n records
    // it takes n calls of bt3Next: the last one moves no further, reads the final record again and
    // reports kBt3AtEnd.
    void CheckWalk(size_t k) {
        SCOPED_TRACE(k);
        const std::vector<int32_t> order = model_.Order(k);
        ASSERT_EQ(bt3Select(handle_, static_cast<int>(k)), 0);
        int n = bt3Start(handle_, Large());
        ASSERT_EQ(bt3Status(handle_), kBt3AtStart);
        if (order.empty()) {
            ASSERT_EQ(n, 0);
            return;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string& expected = model_.records[order[i]].bytes;
            ASSERT_EQ(bt3GetCur(handle_), order[i]) << "entry " << i;
            ASSERT_EQ(n, static_cast<int>(expected.size()));
            ASSERT_EQ(std::string(Large(), expected.size()), expected);
            if (i > 0) {
                // The status tells whether the key equals that of the record before. The first
                // record has none before it and reports kBt3AtStart, checked above the loop.
                const bool same =
                    CompareField(kKeyFields[k], model_.records[order[i - 1]].bytes, expected) == 0;
                ASSERT_EQ(bt3Status(handle_), same ? kBt3SameKey : kBt3DifferentKey);
            }
            n = bt3Next(handle_, Large());
        }
        ASSERT_EQ(bt3Status(handle_), kBt3AtEnd);
        ASSERT_EQ(bt3GetCur(handle_), order.back());
    }

    // Expects closed files, since marks of an open handle would count as failures. The assertion
    // on each address comes before at(), which would throw if the record were missing.
    void CheckFiles() {
        const bt3::FileSetReport report = bt3::CheckFileSet(base_);
        for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
        for (const std::string& mark : report.marks) ADD_FAILURE() << mark;
        EXPECT_TRUE(report.storeGaps.empty());
        ASSERT_EQ(report.records.size(), model_.records.size());
        for (const auto& [address, record] : model_.records) {
            ASSERT_EQ(report.records.count(address), 1u) << address;
            EXPECT_EQ(report.records.at(address).serial, record.serial);
            EXPECT_EQ(report.records.at(address).userBytes, record.bytes);
        }
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(report.indexOrder.at(k), model_.Order(k)) << k;
        EXPECT_EQ(report.lastSerial, model_.lastSerial);
    }

private:
    char* large_ = nullptr;
};

void Bt3Model::RunRandomChanges() {
    Open();
    // Byte 132 lies between the key fields, which end at 122 and start again at 153, and byte 168
    // lies behind them. No index entry has to change.
    auto sameLength = [this](std::string bytes) {
        bytes[132] = static_cast<char>('A' + Pick(26));
        if (bytes.size() > 169) bytes[168] = static_cast<char>('a' + Pick(26));
        return bytes;
    };
    auto otherLength = [this](std::string bytes) {
        // Never shorter than the 168 fixed bytes, so the keys survive, and at most 168 + 3999 =
        // 4167 bytes. Growing fills up with 'n'.
        bytes.resize(168 + static_cast<size_t>(Pick(10) == 0 ? Pick(4000) : Pick(500)), 'n');
        return bytes;
    };
    auto otherKeys = [this](std::string bytes) {
        const std::string donor = RandomRecord();
        // One time in four the disc key itself is replaced, and the rewrite may then collide with
        // another record.
        const KeyField& field = kKeyFields[static_cast<size_t>(Pick(4))];
        bytes.replace(field.offset, field.length, donor, field.offset, field.length);
        return bytes;
    };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        for (int step = 0; step < kStepsPerRound; ++step) {
            // Out of 100 steps about 35 add and 12 delete, so the catalog grows until free disc
            // keys become scarce.
            const int choice = Pick(100);
            if (choice < 35)
                StepAdd();
            else if (choice < 48)
                StepRewrite(sameLength);
            else if (choice < 58)
                StepRewrite(otherLength);
            else if (choice < 70)
                StepRewrite(otherKeys);
            else if (choice < 82)
                StepDelete();
            else if (choice < 97)
                StepFind();
            else
                CheckWalk(static_cast<size_t>(Pick(4)));
            // A failed ASSERT returns from the step only; without this check the run would go on
            // with model and files out of step.
            if (HasFatalFailure()) return;
        }
        for (size_t k = 0; k < 4; ++k) CheckWalk(k);
        ASSERT_EQ(bt3Count(handle_), static_cast<int32_t>(model_.records.size()));
        Close();
        CheckFiles();
        // Also catches the non-fatal failures that CheckFiles reports, before another round builds
        // on them.
        if (HasFailure()) return;
        Open();
    }
    // Empty the catalog again: every page and slot goes back to the free lists.
    while (!model_.records.empty()) {
        StepDelete();
        if (HasFatalFailure()) return;
    }
    Close();
    CheckFiles();
    EXPECT_EQ(Int32At(Index(), 40), 0) << "no root left";
    Open();
}

TEST_P(Bt3Model, RandomChangesKeepFilesAndModelAlike) {
    RunRandomChanges();
}

// The same with caches of one mapper block and no index page kept between searches, so that
// eviction happens all the time.
class Bt3ModelWithTinyCaches : public Bt3Model {
protected:
    void SetUp() override {
        // The budget is shared by later opens in the process, so it is saved here and put back in
        // TearDown. It must be set before the base SetUp, as it only counts for new opens.
        saved_ = bt3::CacheBudgetOfNewOpens();
        bt3::CacheBudgetOfNewOpens() = bt3::CacheBudget{1, 1};
        Bt3Model::SetUp();
    }
    void TearDown() override {
        Bt3Model::TearDown();
        bt3::CacheBudgetOfNewOpens() = saved_;
    }

private:
    bt3::CacheBudget saved_;
};

TEST_P(Bt3ModelWithTinyCaches, RandomChangesKeepFilesAndModelAlike) {
    RunRandomChanges();
}

// Each seed becomes a test of its own with its own sequence of steps.
INSTANTIATE_TEST_SUITE_P(Seeds, Bt3Model, ::testing::Values(20261222u, 7u));
INSTANTIATE_TEST_SUITE_P(Seeds, Bt3ModelWithTinyCaches, ::testing::Values(20261223u));

}  // namespace
}  // namespace tunedex::testing
