// What opening and creating refuse, and what a file set left in the middle of a change allows.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <regex>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

using Bt3OpenChecks = CatalogTest;

// Damages or prepares file sets on purpose and checks how creating and opening react, by return
// value and error number. Some faults make bt3Open return null, others give a usable handle with
// an error number set, and marks left by an earlier open are cleared when the set is opened for
// writing. Most table-driven tests use a new base name per case, so that one damage does not
// affect the next; the others work on the fixture's own file set. Values are patched while the
// files are closed, because an open handle writes the headers itself.
TEST_F(Bt3OpenChecks, CreateRefusesWhenAnyFileOfTheNameExists) {
    for (const char* extension : {".nx", ".mp", ".st"}) {
        SCOPED_TRACE(extension);
        // extension + 1 skips the dot, so the names are leftnx, leftmp and leftst. Only one of the
        // three files exists in each round, which shows that any single one is enough.
        const std::string base = folder_.BaseName(std::string("left") + (extension + 1));
        std::ofstream(base + extension) << "left over";
        EXPECT_EQ(bt3VlCreate(base.c_str(), CatalogKeyTable, 200, 5000, 64), -1);
        EXPECT_EQ(bt3ErrNum(), 10);
        EXPECT_EQ(FileBytes(base + extension), "left over");
    }
}

TEST_F(Bt3OpenChecks, CreateRefusesBadKeyTables) {
    struct Case {
        const char* name;
        // An entry of -1 ends the table.
        Bt3KeyPart table[3];
        int error;
    } const cases[] = {
        {"no keys", {{-1, -1, -1}}, 345},
        {"float key", {{0, 4, 2}, {-1, -1, -1}}, 143},
        {"unknown kind", {{0, 4, 7}, {-1, -1, -1}}, 344},
        {"key too long", {{0, 101, 5}, {-1, -1, -1}}, 344},
        {"duplicate key too long", {{0, 93, 0x85}, {-1, -1, -1}}, 344},
        {"segment first", {{0, 4, 0x25}, {-1, -1, -1}}, 344},
        {"beyond the record", {{5040, 20, 5}, {-1, -1, -1}}, 344},
    };
    // The two length cases lie one byte beyond what is accepted: 100 bytes for a unique key and 92
    // for one with duplicates. The key beyond the record would end at 5040 + 20 = 5060, past the
    // 5050 user bytes of the largest slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = folder_.BaseName(c.name);
        EXPECT_EQ(bt3VlCreate(base.c_str(), c.table, 200, 5000, 64), -1);
        EXPECT_EQ(bt3ErrNum(), c.error);
        EXPECT_FALSE(std::ifstream(base + ".nx").good()) << "nothing half made is left";
    }
}

TEST_F(Bt3OpenChecks, OpenRefusesMissingOrForeignFiles) {
    struct Case {
        const char* name;
        // A plain function pointer, which works because none of the lambdas below captures
        // anything.
        void (*damage)(const std::string& base);
        int error;
    } const cases[] = {
        {"no store", [](const std::string& b) { std::remove((b + ".st").c_str()); }, 11},
        {"no index file", [](const std::string& b) { std::remove((b + ".nx").c_str()); }, 126},
        {"no mapper", [](const std::string& b) { std::remove((b + ".mp").c_str()); }, 432},
        {"fixed-length data file", [](const std::string& b) { std::ofstream(b + ".dt") << "x"; },
         128},
        {"key count mismatch", [](const std::string& b) { PatchInt32(b + ".nx", 250 + 36, 5); },
         362},
        {"index block of another key", [](const std::string& b) { PatchInt16(b + ".nx", 52, 19); },
         142},
        {"truncated mapper",
         [](const std::string& b) { std::ofstream(b + ".mp", std::ios::trunc) << "x"; }, 435},
        {"damaged key definitions", [](const std::string& b) { PatchInt16(b + ".st", 8, 9); }, 344},
        {"store is a named pipe",
         [](const std::string& b) {
             // The regular file must go first, since mkfifo fails on a name that exists. The set
             // is then complete by name, and only the kind of file is wrong.
             std::remove((b + ".st").c_str());
             ::mkfifo((b + ".st").c_str(), 0600);
         },
         433},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = folder_.BaseName(c.name);
        // Each case starts from a complete new set, so the error can only come from the one
        // damage. For example, offset 52 holds the first key's length, and 19 there no longer
        // agrees with the 18 in the store.
        ASSERT_EQ(bt3VlCreate(base.c_str(), CatalogKeyTable, 200, 5000, 64), 0);
        c.damage(base);
        EXPECT_EQ(bt3Open(base.c_str(), kCatalogOpenMode), nullptr);
        EXPECT_EQ(bt3ErrNum(), c.error) << bt3ErrText();
    }
}

// Marks of an open whose process died: no open holds the file set, so they are cleared.
TEST_F(Bt3OpenChecks, MarksLeftByADeadOpenAreClearedWhenTheFilesPassTheChecks) {
    struct Case {
        const char* name;
        const char* file;
        long at;
        int value;
    } const cases[] = {
        {"owner of the index file", ".nx", 66, 32001}, {"owner of the mapper", ".mp", 50, 32001},
        {"index file changing", ".nx", 18, 38},        {"mapper changing", ".mp", 24, 38},
        {"open count left", ".nx", 64, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = folder_.BaseName(c.name);
        ASSERT_EQ(bt3VlCreate(base.c_str(), CatalogKeyTable, 200, 5000, 64), 0);
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        char* buffer = bt3GetBuff(handle, 5000);
        // One real record, so that the reopened set can be read and saved and not merely opened.
        MakeRecord(NumberedDisc(1)).copy(buffer, 168);
        ASSERT_EQ(bt3VlAdd(handle, buffer, 168), 168);
        ASSERT_EQ(bt3Close(handle), 0);
        // Has to come after the close, which resets these same marks.
        PatchInt16(base + c.file, c.at, c.value);

        handle = bt3Open(base.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle, nullptr) << bt3ErrText();
        // bt3LastRecovery tells about the latest open, so it is asked directly after it.
        EXPECT_EQ(bt3LastRecovery().kind, kBt3MarksCleared);
        EXPECT_EQ(bt3Start(handle, buffer), 168);
        EXPECT_EQ(bt3VlWrite(handle, buffer, 168), 168) << "saving works";
        bt3FreeBuff(buffer);
        ASSERT_EQ(bt3Close(handle), 0);
        // The two state offsets, 18 in the index file and 24 in the mapper, return to 42; the
        // owner and count fields return to 0.
        EXPECT_EQ(Int16At(FileBytes(base + c.file), static_cast<size_t>(c.at)),
                  c.at == 18 || c.at == 24 ? 42 : 0);
        handle = bt3Open(base.c_str(), kCatalogOpenMode);
        EXPECT_EQ(bt3LastRecovery().kind, kBt3NothingRecovered) << "a clean close leaves none";
        bt3Close(handle);
    }
}

// A reader may not put anything right: it reads the files as they are.
TEST_F(Bt3OpenChecks, FilesLeftMidChangeOpenForReadingOnly) {
    struct Case {
        const char* file;
        long stateAt;
        int error;
        const char* otherFile;
        size_t otherStateAt;
    } const cases[] = {{".nx", 18, 142, ".mp", 24}, {".mp", 24, 435, ".nx", 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Open();
        Add(MakeRecord(NumberedDisc(1)));
        Close();
        PatchInt16(base_ + c.file, c.stateAt, 38);
        handle_ = bt3Open(base_.c_str(), 0);
        // A handle together with an error number: the open succeeded but reports the state it
        // found. A null check alone would miss it.
        ASSERT_NE(handle_, nullptr);
        EXPECT_EQ(bt3ErrNum(), c.error);
        EXPECT_EQ(bt3Start(handle_, buffer_), 168) << "reading works";
        // The error is the one from the open, 142 or 435, and not the 129 that a reader of
        // undamaged files gets.
        EXPECT_EQ(bt3VlWrite(handle_, buffer_, 168), -1);
        EXPECT_EQ(bt3ErrNum(), c.error) << "saving fails with the library's error";
        EXPECT_EQ(bt3VlAdd(handle_, buffer_, 168), -1);
        EXPECT_EQ(bt3Delete(handle_), -1);
        Close();
        EXPECT_EQ(Int16At(FileBytes(base_ + c.file), static_cast<size_t>(c.stateAt)), 38)
            << "closing a reader changes nothing";
        EXPECT_EQ(Int16At(FileBytes(base_ + c.otherFile), c.otherStateAt), 42)
            << "nor marks the other file damaged";
        // Both cases use the fixture's base name, so the state is put back and the set is removed
        // and created again before the next one.
        PatchInt16(base_ + c.file, c.stateAt, 42);
        bt3Unlink(base_.c_str());
        ASSERT_EQ(bt3VlCreate(base_.c_str(), CatalogKeyTable, 200, 5000, 64), 0);
    }
}

// A new index file starts with 310. Another number there sets error 22 but still gives a handle,
// so callers who care must look at bt3ErrNum after a successful open.
TEST_F(Bt3OpenChecks, VersionMismatchIsReportedWithoutStoppingTheOpen) {
    PatchInt32(base_ + ".nx", 0, 300);
    handle_ = bt3Open(base_.c_str(), kCatalogOpenMode);
    EXPECT_NE(handle_, nullptr);
    EXPECT_EQ(bt3ErrNum(), 22);
}

TEST_F(Bt3OpenChecks, ReadOnlyModeRefusesChanges) {
    handle_ = bt3Open(base_.c_str(), 0);
    ASSERT_NE(handle_, nullptr);
    // The fixture's Open() is not used here, because it would not open in mode 0, so the buffer
    // has to be fetched by hand.
    buffer_ = bt3GetBuff(handle_, 5000);
    MakeRecord(NumberedDisc(1)).copy(buffer_, 168);
    EXPECT_EQ(bt3VlAdd(handle_, buffer_, 168), -1);
    EXPECT_EQ(bt3ErrNum(), 129);
}

TEST_F(Bt3OpenChecks, ExclusiveOpenMarksTheOwnerUntilClose) {
    const int changes = Int16At(Index(), 60);
    Open();
    // Opening writes the index header once and closing writes it once more, which makes changes +
    // 2 at the end. The refused second open in between must not write it, or the count would be
    // higher.
    EXPECT_EQ(Int16At(Index(), 60), changes + 1) << "every header write counts";
    const int owner = Int16At(Index(), 66);
    EXPECT_GT(owner, 0);
    EXPECT_EQ(Int16At(Index(), 64), 1);
    EXPECT_EQ(Int16At(Mapper(), 48), 1);
    EXPECT_EQ(Int16At(Mapper(), 50), 0) << "the mapper's owner stays clear";
    EXPECT_EQ(bt3Open(base_.c_str(), kCatalogOpenMode), nullptr) << "one handle per file set";
    EXPECT_EQ(bt3ErrNum(), 13);
    Close();
    EXPECT_EQ(Int16At(Index(), 66), 0);
    EXPECT_EQ(Int16At(Index(), 64), 0);
    EXPECT_EQ(Int16At(Mapper(), 48), 0);
    EXPECT_EQ(Int16At(Index(), 60), changes + 2);
}

TEST_F(Bt3OpenChecks, CallsOnBadHandlesOrIndexesFail) {
    Open();
    // The catalog has four indexes, numbered 0 to 3, so 4 is the first bad number.
    EXPECT_EQ(bt3Select(handle_, 4), -1);
    EXPECT_EQ(bt3ErrNum(), 351);
    EXPECT_EQ(bt3Select(handle_, -1), -1);
    Close();
    // The address of a local variable, which bt3Open never returned. The calls must refuse it with
    // -1 or null, whatever it points to.
    int stale = 0;
    Bt3Handle gone = reinterpret_cast<Bt3Handle>(&stale);
    EXPECT_EQ(bt3Count(gone), -1);
    EXPECT_EQ(bt3ErrNum(), 17);
    EXPECT_EQ(bt3Close(gone), -1);
    EXPECT_EQ(bt3GetBuff(gone, 10), nullptr);
}

TEST_F(Bt3OpenChecks, ErrorTextNamesNumberLineModuleAndMessage) {
    Open();
    EXPECT_EQ(bt3Select(handle_, 9), -1);
    // regex_match needs the whole text to fit, so nothing may precede or follow the message. Line
    // number and module name are left open, so that moving code in the library does not break the
    // test.
    const std::regex form(R"(Error  351 \(line +[0-9]+, [a-z0-9_]+\.cpp\): bad index number)");
    EXPECT_TRUE(std::regex_match(bt3ErrText(), form)) << bt3ErrText();
}

}  // namespace
}  // namespace tunedex::testing
