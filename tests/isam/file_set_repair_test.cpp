// Repair of damaged file sets: every live record keeps its address, serial number and bytes,
// the checker finds nothing afterwards, and the library opens and changes the result.

#include "catalog/isam/file_set_repair.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <set>

#include "catalog/isam/file_set_check.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr int kRecords = 200;
// The number is 234 + 4 * 76: the four-byte heads of 76 free-slot lists start at byte 234, and the
// entries follow them.
constexpr size_t kEntries = 538;  // mapper entry 1 of a catalog

// Addresses count from 1, and an entry takes six bytes: the slot's offset in the store, then a
// two-byte length. Address 5 is thus read at 538 + 6 * 4 = 562. Just the offset is returned.
int32_t Entry(const std::string& mapper, int32_t address) {
    return Int32At(mapper, kEntries + 6 * static_cast<size_t>(address - 1));
}

class FileSetRepair : public CatalogTest {
protected:
    // Records of four lengths, with deletes and re-adds: free addresses, free slots in more
    // than one size class, and trees of two and three levels.
    void SetUp() override {
        CatalogTest::SetUp();
        Open();
        for (int i = 1; i <= kRecords; ++i) Add(MakeRecord(NumberedDisc(i, i % 4 * 50)));
        // Addresses 9, 18 and so on up to 198 go, 22 in all, against five adds afterwards, so some
        // addresses stay free. bt3Delete takes no address: it removes the record that bt3SetCur
        // has just made current.
        for (int32_t address = 9; address <= kRecords; address += 9) {
            ASSERT_GT(bt3SetCur(handle_, address, buffer_), 0);
            ASSERT_EQ(bt3Delete(handle_), 0);
        }
        for (int i = 1; i <= 5; ++i) Add(MakeRecord(NumberedDisc(kRecords + i, 100)));
        Close();
        // The checker works on the files by name, so the set is closed first. This report is the
        // yardstick for each repair below.
        pristine_ = bt3::CheckFileSet(base_);
        ASSERT_TRUE(IsIntact(pristine_));
        ASSERT_FALSE(FileBytes(base_ + ".mp").empty());
    }

    // The address with the lower and with the higher serial number of two live records.
    std::pair<int32_t, int32_t> BySerial(int32_t a, int32_t b) const {
        // at() throws for an address that is not live, so a change to SetUp that deletes one of
        // the two records shows up here.
        return pristine_.records.at(a).serial < pristine_.records.at(b).serial
                   ? std::make_pair(a, b)
                   : std::make_pair(b, a);
    }

    bt3::FileSetReport pristine_;
};

TEST_F(FileSetRepair, DamagedFileSetsAreRebuiltAroundTheirRecords) {
    struct Case {
        const char* name;
        const char* seen;  // part of what the checker reports before the repair
        // Damages the files; returns the addresses whose records are to go.
        std::function<std::set<int32_t>(const std::string& base)> damage;
        bool gapsLeft = false;  // bytes of the store that no slot holds afterwards
    };
    // The damages take their offsets and bytes from these copies, which stay as they are while the
    // files on disk change from case to case.
    const std::string mp = FileBytes(base_ + ".mp"), st = FileBytes(base_ + ".st"),
                      nx = FileBytes(base_ + ".nx");
    // Index blocks lie 250 bytes apart and hold the offset of their root page at byte 40, so this
    // is the root of index 1.
    const int32_t artistRoot = Int32At(nx, 250 + 40);
    const int32_t freeSlot = Int32At(mp, 234 + 4 * 1);  // first free slot of 320 bytes
    // With 0 here, the cases that patch the free slot would write into the header of the store
    // instead.
    ASSERT_NE(freeSlot, 0);
    const Case cases[] = {
        {"dropped index page", "index 1: page",
         [&](const std::string& b) {
             // The root's first child pointer comes right after its one-byte entry count. Zeroing
             // the page it names takes keys out of the tree but touches no record, so none may go.
             PatchBytes(b + ".nx", Int32At(nx, static_cast<size_t>(artistRoot) + 1),
                        std::string(1518, '\0'));
             return std::set<int32_t>{};
         }},
        {"index file truncated to its header", "index 0: key count",
         [](const std::string& b) {
             // The pages start at 2500, where the header ends. All trees are lost and have to be
             // built again without help from the index file.
             std::filesystem::resize_file(b + ".nx", 2500);
             return std::set<int32_t>{};
         }},
        {"free lists scrambled", "free",
         [&](const std::string& b) {
             PatchInt32(b + ".mp", 234, Entry(mp, 1));  // a live slot at the head of a class
             PatchInt32(b + ".mp", 8, 2);               // a live address at the head of the list
             // A free slot begins with two bytes of size and five bytes of delete mark, so the
             // link to the next one is at + 7.
             PatchInt32(b + ".st", freeSlot + 7, freeSlot + 64);  // into the middle of a slot
             return std::set<int32_t>{};
         }},
        {"counters wrong", "highest address",
         [](const std::string& b) {
             PatchInt32(b + ".mp", 4, 150);       // highest address
             PatchInt32(b + ".mp", 12, 3);        // free addresses
             PatchInt32(b + ".mp", 16, 2000);     // store end
             PatchInt32(b + ".mp", 20, 64);       // free-slot bytes
             // Live records carry higher serial numbers than 2. A repair that kept this counter
             // could lead to numbers used twice, which the add after the repair would bring out.
             PatchInt32(b + ".mp", 42, 2);        // last serial number
             PatchInt32(b + ".nx", 36, 7);        // key count of index 0
             PatchInt32(b + ".nx", 250 + 24, 1);  // pages of index 1
             return std::set<int32_t>{};
         }},
        {"owner and state left set", "state word",
         [](const std::string& b) {
             // After a clean close both state words are 42, and the open counts and the owner are
             // 0. Here the index file claims two opens and an owner, and the mapper one open.
             PatchInt16(b + ".nx", 18, 38);
             PatchInt16(b + ".nx", 64, 2);
             PatchInt16(b + ".nx", 66, 1234);
             PatchInt16(b + ".mp", 24, 38);
             PatchInt16(b + ".mp", 48, 1);
             return std::set<int32_t>{};
         }},
        {"a mapper entry pointing outside the store", "record 5: slot",
         [](const std::string& b) {
             // Entry 5 starts at 538 + 6 * 4. The offset is 15 below the largest int32_t, so
             // adding a slot size to it in 32 bits would overflow.
             PatchInt32(b + ".mp", static_cast<long>(kEntries) + 6 * 4, 0x7FFFFFF0);
             // The bytes of record 5 are still in the store, but no entry ties them to an address.
             // Since gapsLeft stays false, their slot has to be held by something afterwards.
             return std::set<int32_t>{5};
         }},
        {"two entries claiming one slot", "overlaps",
         [&](const std::string& b) {
             // Offset and length are both copied, so the two entries look equally good, and the
             // slot that address 12 had before belongs to no entry.
             PatchBytes(b + ".mp", static_cast<long>(kEntries) + 6 * 11,
                        mp.substr(kEntries + 6 * 10, 6));  // address 12 points at 11's slot
             return std::set<int32_t>{12};
         }},
        {"two records with one serial number", "used twice",
         [&](const std::string& b) {
             // The serial number follows the two-byte size at the start of the slot, hence + 2.
             PatchInt32(b + ".st", Entry(mp, 31) + 2, pristine_.records.at(30).serial);
             return std::set<int32_t>{31};  // the same serial: the lower address stays
         }},
        {"two records with one disc key", "does not hold its key",
         [&](const std::string& b) {
             // The serial numbers decide which record is the older one, whatever the order of the
             // addresses.
             const auto [older, newer] = BySerial(20, 21);
             // The older record takes the newer one's key; the newer one stays.
             PatchBytes(b + ".st", Entry(mp, older) + 6 + 2,
                        st.substr(static_cast<size_t>(Entry(mp, newer)) + 6 + 2, 18));
             return std::set<int32_t>{older};
         }},
        {"a free slot overwritten", "no delete mark",
         [&](const std::string& b) {
             // The 64 bytes cover the size, the delete mark and the link, so nothing in the slot
             // tells any more that it is free or how long it is. The case expects a gap there and
             // no lost record.
             PatchBytes(b + ".st", freeSlot, std::string(64, '\x7F'));
             return std::set<int32_t>{};
         },
         true},
    };
    const std::string pristine = folder_.BaseName("pristine");
    CopyFileSet(base_, pristine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has damaged, repaired and then changed the set, so each one starts again
        // from the intact copy.
        CopyFileSet(pristine, base_);
        const std::set<int32_t> gone = c.damage(base_);
        // Read before the repair replaces the files, to show later that the saved copy holds the
        // damaged bytes and not the rebuilt ones.
        const std::string damagedIndex = FileBytes(base_ + ".nx");
        const std::string damagedMapper = FileBytes(base_ + ".mp");
        const bt3::FileSetReport before = bt3::CheckFileSet(base_);
        // The expected text may stand among the problems or the marks, so both lists are searched
        // as one.
        std::string seen;
        for (const std::string& text : before.problems) seen += text + "\n";
        for (const std::string& text : before.marks) seen += text + "\n";
        EXPECT_NE(seen.find(c.seen), std::string::npos) << seen;

        bt3::RepairReport repair;
        ASSERT_EQ(bt3::RepairFileSet(base_, repair), 0) << bt3ErrText();
        EXPECT_EQ(repair.recordsKept, static_cast<int32_t>(pristine_.records.size() - gone.size()));
        EXPECT_EQ(repair.recordsDropped, static_cast<int32_t>(gone.size()));
        EXPECT_TRUE(FileBytes(repair.copyBase + ".nx") == damagedIndex);
        EXPECT_TRUE(FileBytes(repair.copyBase + ".mp") == damagedMapper);

        const bt3::FileSetReport after = bt3::CheckFileSet(base_);
        for (const std::string& problem : after.problems) ADD_FAILURE() << problem;
        for (const std::string& mark : after.marks) ADD_FAILURE() << mark;
        // This works both ways: a gap must be missing where none is expected and present where one
        // is.
        EXPECT_EQ(after.storeGaps.empty(), !c.gapsLeft);
        std::map<int32_t, bt3::CheckedRecord> expected = pristine_.records;
        for (const int32_t address : gone) expected.erase(address);
        ASSERT_EQ(after.records.size(), expected.size());
        for (const auto& [address, record] : expected) {
            ASSERT_EQ(after.records.count(address), 1u) << address;
            EXPECT_EQ(after.records.at(address).serial, record.serial) << address;
            EXPECT_EQ(after.records.at(address).userBytes, record.userBytes) << address;
        }
        // Taking out the dropped addresses must not move the others, so the intact order without
        // them is what each index has to give.
        for (size_t k = 0; k < 4; ++k) {
            std::vector<int32_t> order = pristine_.indexOrder.at(k);
            std::erase_if(order, [&gone](int32_t address) { return gone.count(address) > 0; });
            EXPECT_EQ(after.indexOrder.at(k), order) << k;
        }

        // The rebuilt lists are the ones the library goes on with.
        Open();
        EXPECT_EQ(bt3Count(handle_), static_cast<int32_t>(expected.size()));
        // One record comes and another goes, so the count ends where it began, while the files go
        // through both an add and a delete on top of the repair.
        const int32_t added = Add(MakeRecord(NumberedDisc(kRecords + 50, 120)));
        EXPECT_NE(added, 0) << bt3ErrText();
        ASSERT_GT(bt3SetCur(handle_, expected.begin()->first, buffer_), 0) << bt3ErrText();
        EXPECT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
        Close();
        const bt3::FileSetReport changed = bt3::CheckFileSet(base_);
        EXPECT_TRUE(changed.Clean()) << (changed.problems.empty() ? "" : changed.problems[0]);
        EXPECT_EQ(changed.records.size(), expected.size());
    }
}

// A page of order 7 holds 7 to 14 keys, the root 1 to 14. Thus 15 keys make two leaves of 7 under
// a root with one key, 29 fill two leaves of 14, and 224 is 14 in the root plus 15 leaves of 14.
// One more key, 225, forces a third level.
TEST(FileSetRepairTrees, EveryNumberOfKeysGivesTreesOfFullEnoughPages) {
    // Around the counts where the disc-key index (order 7) needs another level or another
    // page: one leaf holds 14, two levels 224, three 3374.
    for (const int count : {0, 1, 14, 15, 29, 224, 225, 480}) {
        SCOPED_TRACE(count);
        const ScratchFolder folder;
        const std::string base = folder.BaseName();
        ASSERT_EQ(bt3VlCreate(base.c_str(), CatalogKeyTable, 200, 5000, 64), 0);
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle, nullptr) << bt3ErrText();
        char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
        for (int i = 1; i <= count; ++i) {
            const std::string record = MakeRecord(NumberedDisc(i));
            // copy() adds no closing NUL; the length passed to bt3VlAdd tells where the record
            // ends.
            record.copy(buffer, record.size());
            ASSERT_EQ(bt3VlAdd(handle, buffer, static_cast<int>(record.size())), 168);
        }
        bt3FreeBuff(buffer);
        ASSERT_EQ(bt3Close(handle), 0);
        // The order is taken while the trees that the adds built are still there; the next line
        // cuts them off.
        const bt3::FileSetReport before = bt3::CheckFileSet(base);
        std::filesystem::resize_file(base + ".nx", 2500);

        bt3::RepairReport repair;
        ASSERT_EQ(bt3::RepairFileSet(base, repair), 0) << bt3ErrText();
        const bt3::FileSetReport after = bt3::CheckFileSet(base);
        EXPECT_TRUE(IsIntact(after));
        EXPECT_EQ(after.indexOrder, before.indexOrder);
    }
}

TEST_F(FileSetRepair, CopyTakesTheNextFreeNumberWhenTheTimeStampIsTaken) {
    // Names for the coming minute are taken, whatever second the repair falls in.
    std::set<std::string> taken;
    const std::time_t now = std::time(nullptr);
    for (int second = 0; second < 60; ++second) {
        const std::time_t at = now + second;
        std::tm local{};
        localtime_r(&at, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
        taken.insert(base_ + stamp);
        // Just a store file is made under each name, and that must be enough for the name to count
        // as taken. The temporary stream closes at the end of the statement.
        std::ofstream(base_ + stamp + ".st") << "taken";
    }
    const std::string store = FileBytes(base_ + ".st");
    bt3::RepairReport repair;
    ASSERT_EQ(bt3::RepairFileSet(base_, repair), 0) << bt3ErrText();
    // Sizes are unsigned: for a name of less than two characters, size() - 2 would wrap round and
    // substr would throw.
    ASSERT_GT(repair.copyBase.size(), 2u);
    EXPECT_EQ(repair.copyBase.substr(repair.copyBase.size() - 2), "-2");
    // What remains without the "-2" must be one of the stamped names, so the number is added to
    // the time stamp and does not replace it.
    EXPECT_EQ(taken.count(repair.copyBase.substr(0, repair.copyBase.size() - 2)), 1u);
    EXPECT_TRUE(FileBytes(repair.copyBase + ".st") == store);
}

// These damages hit what a rebuild starts from: the slot sizes and key definitions in the store
// header, and the mapper, which ties slots to addresses. The repair has to return an error and
// leave the index file alone.
TEST_F(FileSetRepair, UnreadableStoreHeaderOrKeyDefinitionsAreRefused) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        int error;
    } const cases[] = {
        {"store shorter than its header",
         [](const std::string& b) { std::filesystem::resize_file(b + ".st", 1000); }, 435},
        {"granule zero", [](const std::string& b) { PatchInt16(b + ".st", 4, 0); }, 435},
        {"no key definitions", [](const std::string& b) { PatchInt16(b + ".st", 6, 0); }, 345},
        {"too many key definitions", [](const std::string& b) { PatchInt16(b + ".st", 6, 11); },
         345},
        {"a key not ended within the reserved area",
         [](const std::string& b) {
             // This fills bytes 6 to 1029: a count of 1, a type word, then words of 0x0101 with no
             // -1 among them to end the key. The length 4 is needed because a plain C string would
             // stop at the first NUL.
             PatchBytes(b + ".st", 6,
                        std::string("\x01\x00\x05\x00", 4) + std::string(1020, '\x01'));
         },
         344},
        {"mapper missing", [](const std::string& b) { std::filesystem::remove(b + ".mp"); }, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the damages apart and leaves the fixture's own files
        // intact.
        const ScratchFolder folder;
        const std::string base = folder.BaseName();
        CopyFileSet(base_, base);
        c.damage(base);
        // Read after the damage, so that the comparison shows what the repair alone did.
        const std::string index = FileBytes(base + ".nx");
        bt3::RepairReport repair;
        EXPECT_EQ(bt3::RepairFileSet(base, repair), c.error);
        EXPECT_EQ(bt3ErrNum(), c.error);
        EXPECT_TRUE(FileBytes(base + ".nx") == index) << "left as it was";
    }
}

}  // namespace
}  // namespace tunedex::testing
