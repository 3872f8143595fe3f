// Damage inside the files that opening cannot see: every use of it ends in a library error,
// never in a crash, a hang or a read past a buffer.

#include <gtest/gtest.h>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr int kRecords = 200;

class Bt3Damage : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        Open();
        for (int i = 1; i <= kRecords; ++i) Add(MakeRecord(NumberedDisc(i, i % 4 * 50)));
        Close();
    }
    int32_t Root(int index) { return Int32At(Index(), 250 * static_cast<size_t>(index) + 40); }

    // Walks index `index` to its end; the number of records read, -1 when a call failed.
    int Walk(int index) {
        if (bt3Select(handle_, index) != 0) return -1;
        int count = 0;
        for (int n = bt3Start(handle_, buffer_); bt3Status(handle_) != kBt3AtEnd;
             n = bt3Next(handle_, buffer_)) {
            if (n < 0) return -1;
            if (n == 0 || ++count > 10 * kRecords) break;
        }
        return count;
    }
};

TEST_F(Bt3Damage, BrokenTreesAndEntriesEndInErrors) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& base, const int32_t* roots);
        int index;  // walked after the damage
    } const cases[] = {
        {"root's first child is the root itself",
         [](const std::string& b, const int32_t* roots) {
             PatchInt32(b + ".nx", roots[1] + 1, roots[1]);
         },
         1},
        {"root's first child points past the file",
         [](const std::string& b, const int32_t* roots) {
             PatchInt32(b + ".nx", roots[2] + 1, 0x7FFFFF00);
         },
         2},
        {"root claims more entries than a page holds",
         [](const std::string& b, const int32_t* roots) { PatchInt16(b + ".nx", roots[0], 200); },
         0},
        {"first record's slot points past the store",
         [](const std::string& b, const int32_t*) { PatchInt32(b + ".mp", 538, 0x7FFFFFF0); }, 0},
        {"first record longer than any slot",
         [](const std::string& b, const int32_t*) { PatchInt16(b + ".mp", 542, 30000); }, 3},
        {"slot size word overwritten",
         [](const std::string& b, const int32_t*) { PatchInt16(b + ".st", 1030, 4096); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pristine = folder_.BaseName("pristine");
        for (const char* extension : {".nx", ".mp", ".st"}) {
            std::ofstream(pristine + extension, std::ios::binary) << FileBytes(base_ + extension);
        }
        const int32_t roots[] = {Root(0), Root(1), Root(2), Root(3)};
        c.damage(base_, roots);
        Open();
        EXPECT_EQ(Walk(c.index), -1);
        EXPECT_TRUE(bt3ErrNum() == 142 || bt3ErrNum() == 438) << bt3ErrText();
        for (int32_t address = 1; address <= kRecords; ++address)
            bt3SetCur(handle_, address, buffer_);
        MakeRecord(NumberedDisc(kRecords + 1)).copy(buffer_, 168);
        bt3VlAdd(handle_, buffer_, 168);  // may fail; must not crash
        Close();
        for (const char* extension : {".nx", ".mp", ".st"}) {
            std::ofstream(base_ + extension, std::ios::binary) << FileBytes(pristine + extension);
        }
    }
}

}  // namespace
}  // namespace tunedex::testing
