// Results of the operations: positions, statuses, duplicates and the hidden serial number.

#include <gtest/gtest.h>

#include <vector>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

using Bt3Operations = CatalogTest;

// Checks what callers see from the operations: returned lengths, current address, walk status,
// error numbers and the hidden serial number. The tests share a pattern: open the fixture's
// catalog, add discs whose addresses and serial numbers count up from 1, select an index, then
// walk, search, rewrite or delete and look at the position afterwards. Many rely on the buffer and
// the current record left by the call before, so the order of calls within a test matters.
// Addresses expected in the tables follow from the order of the adds.
std::string WithArtist(int number, const std::string& artist) {
    SampleDisc disc = NumberedDisc(number);
    disc.artist = artist;
    return MakeRecord(disc);
}

TEST_F(Bt3Operations, EmptyCatalogHasNothingToWalk) {
    Open();
    EXPECT_EQ(bt3Count(handle_), 0);
    EXPECT_EQ(bt3Start(handle_, buffer_), 0);
    EXPECT_EQ(bt3Status(handle_), kBt3AtStart);
    EXPECT_EQ(bt3GetCur(handle_), 0);
    // Address 0 stands for "no record" and gives 0, not the -1 of an error.
    EXPECT_EQ(bt3SetCur(handle_, 0, buffer_), 0);
}

TEST_F(Bt3Operations, WalkOverOneRecordReadsItAgainAtTheEnd) {
    Open();
    Add(MakeRecord(NumberedDisc(1)));
    ASSERT_EQ(bt3Select(handle_, 1), 0);
    EXPECT_EQ(bt3Start(handle_, buffer_), 168);
    EXPECT_EQ(bt3Status(handle_), kBt3AtStart);
    // At the last record bt3Next stays there and still returns a length, so a loop must stop on
    // kBt3AtEnd; waiting for a result of 0 would never end it.
    EXPECT_EQ(bt3Next(handle_, buffer_), 168);
    EXPECT_EQ(bt3Status(handle_), kBt3AtEnd);
    EXPECT_EQ(bt3GetCur(handle_), 1);
}

TEST_F(Bt3Operations, EqualArtistsComeBackInTheOrderTheyWereAdded) {
    Open();
    const std::string artists[] = {"Zappa", "Bach", "Zappa", "Abba", "Bach", "Zappa"};
    for (int i = 0; i < 6; ++i) Add(WithArtist(i, artists[i]));
    ASSERT_EQ(bt3Select(handle_, 1), 0);
    // The disc at position i of the list gets address i + 1: Abba is 4, Bach 2 and 5, Zappa 1, 3
    // and 6. The second 6 is the last record read again at the end.
    struct Step {
        int32_t address;
        int16_t status;
    } const expected[] = {{4, kBt3AtStart},      {2, kBt3DifferentKey}, {5, kBt3SameKey},
                          {1, kBt3DifferentKey}, {3, kBt3SameKey},      {6, kBt3SameKey},
                          {6, kBt3AtEnd}};
    ASSERT_EQ(bt3Start(handle_, buffer_), 168);
    for (const Step& step : expected) {
        EXPECT_EQ(bt3GetCur(handle_), step.address);
        EXPECT_EQ(bt3Status(handle_), step.status);
        bt3Next(handle_, buffer_);
    }
}

TEST_F(Bt3Operations, FindByDiscKeyReadsTheRecordOrLeavesTheBufferAlone) {
    Open();
    for (int i = 1; i <= 40; ++i) Add(MakeRecord(NumberedDisc(i, i)));
    const std::string wanted = MakeRecord(NumberedDisc(17, 17));
    std::string probe(168, '\0');
    // The disc key takes bytes 2 to 19, so copying 20 bytes covers it and leaves the other 148
    // zero. The search must succeed on the key alone and then fill in the whole record.
    wanted.copy(probe.data(), 18 + 2);  // only the disc key is filled in
    probe.copy(buffer_, probe.size());
    ASSERT_EQ(bt3Select(handle_, 0), 0);
    EXPECT_EQ(bt3Find(handle_, buffer_), 168 + 17);
    EXPECT_EQ(std::string(buffer_, wanted.size()), wanted);
    EXPECT_EQ(bt3GetCur(handle_), 17);
    EXPECT_EQ(bt3Status(handle_), kBt3SameKey);
    EXPECT_EQ(Hidden(buffer_), 17);

    const std::string missing = MakeRecord(NumberedDisc(99));
    missing.copy(buffer_, missing.size());
    EXPECT_EQ(bt3Find(handle_, buffer_), 0);
    // The caller's data must survive a failed search, for instance to add the same buffer as a new
    // record next.
    EXPECT_EQ(std::string(buffer_, missing.size()), missing);
}

TEST_F(Bt3Operations, FailedFindLeavesTheWalkWhereItWas) {
    Open();
    // A page of this index holds at most 14 keys, so 40 records spread the walk over several
    // pages.
    for (int i = 1; i <= 40; ++i) Add(MakeRecord(NumberedDisc(i)));
    ASSERT_EQ(bt3Select(handle_, 0), 0);
    std::vector<int32_t> order;
    // The status is tested before the body runs, so the repeated read of the last record is not
    // put into the list.
    for (int n = bt3Start(handle_, buffer_); bt3Status(handle_) != kBt3AtEnd && n > 0;
         n = bt3Next(handle_, buffer_)) {
        order.push_back(bt3GetCur(handle_));
    }
    ASSERT_EQ(order.size(), 40u);
    ASSERT_EQ(bt3SetCur(handle_, order[29], buffer_), 168);
    struct Probe {
        // The two probes miss at opposite ends of the index, before the first key and behind the
        // last. Either could move a position that is not kept apart from the search.
        const char* what;
        char fill;  // the disc key's bytes: below every key, or above every key
    } const probes[] = {{"below", '\0'}, {"above", '\xff'}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        std::fill(buffer_, buffer_ + 168, probe.fill);
        ASSERT_EQ(bt3Find(handle_, buffer_), 0);
        EXPECT_EQ(bt3GetCur(handle_), order[29]);
    }
    // Continues from order[29], the last record read successfully, as if the searches had not
    // happened.
    EXPECT_EQ(bt3Next(handle_, buffer_), 168) << bt3ErrText();
    EXPECT_EQ(bt3GetCur(handle_), order[30]);
    EXPECT_EQ(bt3Status(handle_), kBt3DifferentKey);
}

TEST_F(Bt3Operations, DuplicateDiscKeyAddsNothingButUsesASerialNumber) {
    Open();
    Add(MakeRecord(NumberedDisc(1)));
    // Same disc key with another artist: only the disc key decides whether a record is a
    // duplicate.
    const std::string again = WithArtist(1, "Someone else");
    again.copy(buffer_, again.size());
    EXPECT_EQ(bt3VlAdd(handle_, buffer_, 168), 0);
    EXPECT_EQ(bt3ErrNum(), 357);
    EXPECT_EQ(bt3Count(handle_), 1);
    EXPECT_EQ(Add(MakeRecord(NumberedDisc(2))), 2);
    // The refused add used serial number 2, so the record at address 2 has number 3.
    EXPECT_EQ(Hidden(buffer_), 3);
}

TEST_F(Bt3Operations, RewriteWithACollidingDiscKeyLeavesTheRecordAlone) {
    Open();
    Add(MakeRecord(NumberedDisc(1)));
    const std::string second = MakeRecord(NumberedDisc(2));
    Add(second);
    // The add left record 2 current and in the buffer, so only its first 20 bytes need replacing
    // to make it collide.
    MakeRecord(NumberedDisc(1)).copy(buffer_, 20);  // disc key of record 1
    EXPECT_EQ(bt3VlWrite(handle_, buffer_, 168), -1);
    EXPECT_EQ(bt3ErrNum(), 357);
    // Reads the record anew, since the buffer still has the refused contents.
    ASSERT_EQ(bt3SetCur(handle_, 2, buffer_), 168);
    EXPECT_EQ(std::string(buffer_, 168), second);
}

TEST_F(Bt3Operations, RewriteMovesIndexEntriesWhereKeysChanged) {
    Open();
    Add(WithArtist(1, "Mozart"));
    Add(WithArtist(2, "Haydn"));
    ASSERT_EQ(bt3SetCur(handle_, 1, buffer_), 168);
    // copy() writes only the 9 characters there are and no terminator, so the zero at 20 + 9 = 29
    // is set by hand. Without it the end of the old text could stay part of the key.
    std::string("Beethoven").copy(buffer_ + 20, 10);
    buffer_[29] = '\0';
    ASSERT_EQ(bt3VlWrite(handle_, buffer_, 168), 168);
    ASSERT_EQ(bt3Select(handle_, 1), 0);
    // Beethoven sorts before Haydn. Had the index entry stayed under Mozart, the walk would start
    // at address 2.
    ASSERT_EQ(bt3Start(handle_, buffer_), 168);
    EXPECT_EQ(std::string(buffer_ + 20), "Beethoven");
    EXPECT_EQ(bt3GetCur(handle_), 1);
}

TEST_F(Bt3Operations, WalkMayRewriteNonKeyFieldsAsItGoes) {
    Open();
    // i % 5 * 40 gives 0 to 160 extra bytes, so the walk meets records of 168 to 328 bytes in more
    // than one slot class.
    for (int i = 1; i <= 60; ++i) Add(MakeRecord(NumberedDisc(i, i % 5 * 40)));
    ASSERT_EQ(bt3Select(handle_, 2), 0);
    int visited = 0;
    for (int n = bt3Start(handle_, buffer_); bt3Status(handle_) != kBt3AtEnd && n > 0;
         n = bt3Next(handle_, buffer_)) {
        // Offset 132 lies outside the key fields, so no index entry moves. Writing back the same
        // length n also keeps the slot, and the walk must visit each of the 60 records once.
        std::string("Jazz").copy(buffer_ + 132, 5);
        buffer_[136] = '\0';
        ASSERT_EQ(bt3VlWrite(handle_, buffer_, n), n);
        ++visited;
    }
    EXPECT_EQ(visited, 60);
    for (int32_t address = 1; address <= 60; ++address) {
        ASSERT_GT(bt3SetCur(handle_, address, buffer_), 0);
        EXPECT_EQ(std::string(buffer_ + 132), "Jazz");
    }
}

TEST_F(Bt3Operations, DeleteMakesTheFollowingRecordCurrentButUnread) {
    Open();
    for (int i = 1; i <= 3; ++i) Add(MakeRecord(NumberedDisc(i)));
    ASSERT_EQ(bt3SetCur(handle_, 2, buffer_), 168);
    ASSERT_EQ(bt3Delete(handle_), 0);
    EXPECT_EQ(bt3GetCur(handle_), 3);
    // The buffer still holds the deleted record. Writing it now would overwrite record 3 with it,
    // so both a write and a second delete are refused until a record has been read.
    EXPECT_EQ(bt3VlWrite(handle_, buffer_, 168), -1);
    EXPECT_EQ(bt3ErrNum(), 349);
    EXPECT_EQ(bt3Delete(handle_), -1);
    // Reads record 3, which is already current, instead of stepping past it. A loop that deletes
    // and then calls bt3Next therefore skips nothing.
    EXPECT_EQ(bt3Next(handle_, buffer_), 168);
    EXPECT_EQ(bt3GetCur(handle_), 3);
    EXPECT_EQ(bt3Delete(handle_), 0);
    EXPECT_EQ(bt3GetCur(handle_), 0) << "nothing follows the last record";
    EXPECT_EQ(bt3Count(handle_), 1);
}

// The records are Abba 1, Bach 2, Bach 3, Cage 4. Deleting 2 leads to the other Bach and reports
// the same key; deleting 3 leads to Cage and a different key, although the deleted record can no
// longer be read from the files.
TEST_F(Bt3Operations, NextAfterADeleteComparesWithTheDeletedRecordsKey) {
    Open();
    const std::string artists[] = {"Abba", "Bach", "Bach", "Cage"};
    for (int i = 0; i < 4; ++i) Add(WithArtist(i, artists[i]));
    ASSERT_EQ(bt3Select(handle_, 1), 0);
    struct Case {
        int32_t deleted;
        int32_t following;
        int16_t status;
    } const cases[] = {{2, 3, kBt3SameKey}, {3, 4, kBt3DifferentKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        ASSERT_EQ(bt3SetCur(handle_, c.deleted, buffer_), 168);
        ASSERT_EQ(bt3Delete(handle_), 0);
        ASSERT_EQ(bt3Next(handle_, buffer_), 168);
        EXPECT_EQ(bt3GetCur(handle_), c.following);
        EXPECT_EQ(bt3Status(handle_), c.status);
    }
}

TEST_F(Bt3Operations, RecordLongerThanTheBufferIsRefusedUntouched) {
    Open();
    char* large = bt3GetBuff(handle_, 5050);
    // The longest record the catalog takes, 50 bytes more than the fixture's buffer has room for.
    const std::string record = MakeRecord(NumberedDisc(1, 5050 - 168));
    record.copy(large, record.size());
    ASSERT_EQ(bt3VlAdd(handle_, large, 5050), 5050);
    std::fill(buffer_, buffer_ + 5000, 'q');
    EXPECT_EQ(bt3SetCur(handle_, 1, buffer_), -1);
    EXPECT_EQ(bt3ErrNum(), 437);
    // The length must be checked before anything is copied: not even the part that would fit may
    // be written.
    EXPECT_EQ(std::string(buffer_, 5000), std::string(5000, 'q'));
    bt3FreeBuff(large);
}

TEST_F(Bt3Operations, BuffersAreTheLibrarysOwn) {
    Open();
    char foreign[5000] = {};
    EXPECT_EQ(bt3FreeBuff(foreign), -1);
    EXPECT_EQ(bt3ErrNum(), 360);
    EXPECT_EQ(bt3Start(handle_, foreign), -1);
    EXPECT_EQ(bt3ErrNum(), 360);
    char* small = bt3GetBuff(handle_, 10);
    ASSERT_NE(small, nullptr);
    // Ten bytes were asked for, but the smallest slot of 256 bytes takes 256 - 6 = 250 user bytes,
    // so index 249 is the last one sure to exist.
    small[249] = 'x';  // at least the smallest record the file holds
    EXPECT_EQ(bt3FreeBuff(small), 0);
    // A buffer can be given back once; after that the library no longer knows it.
    EXPECT_EQ(bt3FreeBuff(small), -1);
}

TEST_F(Bt3Operations, BufferOutlivesTheHandleItCameFrom) {
    Open();
    char* kept = bt3GetBuff(handle_, 5000);
    // Closes the handle that supplied the buffer. The add below then uses it with the new handle.
    Reopen();
    MakeRecord(NumberedDisc(4)).copy(kept, 168);
    EXPECT_EQ(bt3VlAdd(handle_, kept, 168), 168);
    EXPECT_EQ(bt3FreeBuff(kept), 0);
}

TEST_F(Bt3Operations, SurvivesReopening) {
    Open();
    for (int i = 1; i <= 300; ++i) Add(MakeRecord(NumberedDisc(i, i % 7 * 30)));
    Reopen();
    EXPECT_EQ(bt3Count(handle_), 300);
    // Only the disc key is needed, and no index is selected first: a newly opened handle starts on
    // index 0.
    MakeRecord(NumberedDisc(123)).copy(buffer_, 20);
    // 123 % 7 is 4, times 30 is 120, so the record has 288 bytes.
    EXPECT_EQ(bt3Find(handle_, buffer_), 168 + 123 % 7 * 30);
    EXPECT_EQ(bt3GetCur(handle_), 123);
}

TEST_F(Bt3Operations, UnlinkRemovesEveryFileOfTheName) {
    // These two files are not part of a new catalog and are made by hand, to show that they are
    // removed along with the three that are.
    std::ofstream(base_ + ".nx$") << "x";
    std::ofstream(base_ + ".dt") << "x";
    EXPECT_EQ(bt3Unlink(base_.c_str()), 0);
    for (const char* extension : {".dt", ".nx", ".nx$", ".mp", ".st"}) {
        EXPECT_FALSE(std::ifstream(base_ + extension).good()) << extension;
    }
    EXPECT_EQ(bt3Unlink(base_.c_str()), 0) << "missing files are skipped";
}

}  // namespace
}  // namespace tunedex::testing
