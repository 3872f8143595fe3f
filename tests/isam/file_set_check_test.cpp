// The file-set checker: which bytes of an index entry take part in its key, and rules of the
// layout that the library itself never breaks, so that only damage shows them.

#include "catalog/isam/file_set_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

std::string AllReported(const bt3::FileSetReport& report) {
    std::string all;
    for (const std::string& text : report.problems) all += text + "\n";
    for (const std::string& text : report.marks) all += text + "\n";
    return all;
}

using FileSetCheck = CatalogTest;

TEST_F(FileSetCheck, OnlyTheBytesThatTakePartInAKeyMustMatchTheRecord) {
    // One record of 30 bytes: the disc key whole, the artist "Abc" and then, after its NUL,
    // bytes of no meaning to the key; title and purchase date lie past its end.
    std::string record(30, '\0');
    for (size_t i = 2; i < 20; ++i) record[i] = static_cast<char>(0x10 + i);
    record.replace(20, 10, std::string("Abc\0xyzwvu", 10));
    Open();
    ASSERT_EQ(Add(record), 1);
    Close();
    ASSERT_TRUE(IsIntact(bt3::CheckFileSet(base_)));

    struct Case {
        const char* name;
        int index;
        int at;  // byte of the stored key, the serial number's four included where present
        bool problem;
    } const cases[] = {
        {"artist byte after its NUL", 1, 4 + 5, false},
        {"artist byte past the record's end", 1, 4 + 20, false},
        {"title past the record's end", 2, 4 + 0, false},
        {"purchase date past the record's end", 3, 4 + 7, false},
        {"artist byte before its NUL", 1, 4 + 1, true},
        {"the artist's NUL", 1, 4 + 3, true},
        {"last byte of the disc key", 0, 17, true},
        {"serial number in front of the artist", 1, 0, true},
    };
    const std::string pristine = FileBytes(base_ + ".nx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(base_ + ".nx", std::ios::binary) << pristine;
        const int32_t root = Int32At(pristine, 250 * static_cast<size_t>(c.index) + 40);
        PatchBytes(base_ + ".nx", root + 5 + c.at, "Q");
        const bt3::FileSetReport report = bt3::CheckFileSet(base_);
        const std::string all = AllReported(report);
        EXPECT_EQ(all.find("does not hold its key") != std::string::npos, c.problem) << all;
        EXPECT_EQ(report.Clean(), !c.problem) << all;
    }
}

TEST_F(FileSetCheck, DamageTheLibraryNeverLeavesIsReported) {
    Open();
    for (int i = 1; i <= 120; ++i) Add(MakeRecord(NumberedDisc(i)));
    for (int32_t address = 1; address <= 60; ++address) {
        ASSERT_GT(bt3SetCur(handle_, address, buffer_), 0);
        ASSERT_EQ(bt3Delete(handle_), 0);  // merges give free pages
    }
    Close();
    ASSERT_TRUE(IsIntact(bt3::CheckFileSet(base_)));
    const std::string nx = FileBytes(base_ + ".nx");
    const size_t root = static_cast<size_t>(Int32At(nx, 40));
    const size_t leaf = static_cast<size_t>(Int32At(nx, root + 1));
    const int32_t freePage = Int32At(nx, 32);
    ASSERT_NE(Int32At(nx, root + 1), 0) << "index 0 has two levels";
    ASSERT_NE(freePage, 0);

    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* seen;
        bool onlyMarks = false;
    } const cases[] = {
        {"two keys of a leaf swapped",
         [&](const std::string& b) {
             PatchBytes(b + ".nx", static_cast<long>(leaf + 5), nx.substr(leaf + 5 + 26, 18));
             PatchBytes(b + ".nx", static_cast<long>(leaf + 5 + 26), nx.substr(leaf + 5, 18));
         },
         "is not above the key before it"},
        {"a leaf below the order's fill",
         [&](const std::string& b) { PatchBytes(b + ".nx", static_cast<long>(leaf), "\x06"); },
         "holds 6 entries (order 7)"},
        {"a free page not zero after its link",
         [&](const std::string& b) { PatchBytes(b + ".nx", freePage + 100, "x"); },
         "is not zero after its link"},
        {"a block of an index that does not exist",
         [](const std::string& b) { PatchInt16(b + ".nx", 250 * 5 + 56, 7); }, "block 5"},
        {"index end of file past its length",
         [&](const std::string& b) {
             PatchInt32(b + ".nx", 12, static_cast<int32_t>(nx.size() + 370));
         },
         "end of file"},
        {"a record lock left", [](const std::string& b) { PatchInt16(b + ".mp", 52, 1); },
         "record locks in use"},
        {"a floating-point key", [](const std::string& b) { PatchInt16(b + ".st", 8, 2); },
         "key 0 has type word 2"},
        {"state word of a change under way",
         [](const std::string& b) { PatchInt16(b + ".mp", 24, 38); }, "state word 38", true},
        {"owner left by a process that ended",
         [](const std::string& b) { PatchInt16(b + ".nx", 66, 77); }, "owned by process 77", true},
    };
    const std::string pristine = folder_.BaseName("pristine");
    CopyFileSet(base_, pristine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyFileSet(pristine, base_);
        c.damage(base_);
        const bt3::FileSetReport report = bt3::CheckFileSet(base_);
        const std::string all = AllReported(report);
        EXPECT_NE(all.find(c.seen), std::string::npos) << all;
        EXPECT_EQ(report.problems.empty(), c.onlyMarks) << all;
    }
}

}  // namespace
}  // namespace tunedex::testing
