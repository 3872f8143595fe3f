// The journal a catalog keeps between opens: its records put saves back into files that lost
// them, in place and in a copy alike, and a reader reads them in memory and writes nothing;
// the undo journal an older build left is still taken back.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/isam/file_set_check.h"
#include "tests/isam/catalog_fixture.h"
#include "tests/isam/file_set_snapshot.h"
#include "tests/isam/older_journal.h"

namespace tunedex::testing {
namespace {

namespace fs = std::filesystem;

// Every record of the catalog at `base`, read through a handle opened in `mode`; the handle's
// recovery report in `recovery`.
std::set<std::string> RecordsOf(const std::string& base, int mode, Bt3Recovery& recovery) {
    std::set<std::string> records;
    Bt3Handle handle = bt3Open(base.c_str(), mode);
    EXPECT_NE(handle, nullptr) << bt3ErrText();
    if (!handle) return records;
    recovery = bt3LastRecovery();
    char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
    bt3Select(handle, 0);
    for (int length = bt3Start(handle, buffer); length > 0 && bt3Status(handle) != kBt3AtEnd;
         length = bt3Next(handle, buffer)) {
        records.emplace(buffer, static_cast<size_t>(length));
    }
    EXPECT_EQ(bt3Count(handle), static_cast<int32_t>(records.size()));
    bt3FreeBuff(buffer);
    EXPECT_EQ(bt3Close(handle), 0) << bt3ErrText();
    return records;
}

std::string JournalBytes(const std::string& base) {
    return fs::exists(base + ".jn") ? FileBytes(base + ".jn") : "";
}

class RedoJournal : public CatalogTest {};

TEST_F(RedoJournal, SavesThatNeverReachedTheFilesAreReadAndPlayedBackAlsoInACopy) {
    // Ten records, committed as a group: the close syncs the files and the journal goes.
    Open();
    ASSERT_EQ(bt3GroupCommits(handle_), 0);
    std::set<std::string> expected;
    for (int number = 1; number <= 10; ++number) {
        const std::string record = MakeRecord(NumberedDisc(number, 20));
        ASSERT_NE(Add(record), 0);
        expected.insert(record);
    }
    Close();
    ASSERT_FALSE(fs::exists(base_ + ".jn"));
    const std::string synced[3] = {FileBytes(base_ + ".nx"), FileBytes(base_ + ".mp"),
                                   FileBytes(base_ + ".st")};
    // Saves as the program makes them, one open each: a record each in the journal.
    for (int number = 11; number <= 14; ++number) {
        Open();
        const std::string record = MakeRecord(NumberedDisc(number, 300));
        ASSERT_NE(Add(record), 0);
        expected.insert(record);
        Close();
    }
    ASSERT_TRUE(fs::exists(base_ + ".jn"));
    // A power loss that kept the journal's records and none of the writes in place.
    const char* extensions[3] = {".nx", ".mp", ".st"};
    for (int f = 0; f < 3; ++f) {
        std::ofstream(base_ + extensions[f], std::ios::binary) << synced[f];
    }
    ScratchFolder copyFolder;
    const std::string copy = copyFolder.BaseName();
    CopyFileSet(base_, copy);
    fs::copy_file(base_ + ".jn", copy + ".jn");

    // A reader sees every save and leaves every file as it is.
    FileSetSnapshot::Backdate(base_);
    const FileSetSnapshot before(base_);
    const std::string journal = JournalBytes(base_);
    Bt3Recovery recovery;
    EXPECT_EQ(RecordsOf(base_, kCatalogReadOnlyMode, recovery), expected);
    EXPECT_EQ(recovery.kind, kBt3NothingRecovered) << "nothing was left unfinished";
    EXPECT_TRUE(FileSetSnapshot(base_) == before) << "the reader wrote";
    EXPECT_EQ(JournalBytes(base_), journal);

    // A writer plays the records back into the files, in place and in the copy alike.
    for (const std::string& catalog : {base_, copy}) {
        SCOPED_TRACE(catalog);
        EXPECT_EQ(RecordsOf(catalog, kCatalogOpenMode, recovery), expected);
        EXPECT_NE(recovery.kind, kBt3Rebuilt);
        EXPECT_TRUE(IsIntact(bt3::CheckFileSet(catalog)));
    }
    for (const char* extension : extensions) {
        EXPECT_TRUE(FileBytes(base_ + extension) == FileBytes(copy + extension)) << extension;
    }
}

TEST_F(RedoJournal, AnOlderBuildsUnfinishedChangeIsTakenBack) {
    const std::set<std::string> before = {MakeRecord(NumberedDisc(1))};
    // Read only: taken back in memory, told, and nothing written.
    PlantOlderJournal(base_);
    FileSetSnapshot::Backdate(base_);
    const FileSetSnapshot left(base_);
    const std::string journal = JournalBytes(base_);
    ASSERT_EQ(journal.substr(0, 4), "TJN2");
    Bt3Recovery recovery;
    EXPECT_EQ(RecordsOf(base_, kCatalogReadOnlyMode, recovery), before);
    EXPECT_EQ(recovery.kind, kBt3UndoneInMemory);
    EXPECT_TRUE(FileSetSnapshot(base_) == left) << "the reader wrote";
    EXPECT_EQ(JournalBytes(base_), journal);
    // For writing: the old bytes go back into the files, and the journal goes.
    EXPECT_EQ(RecordsOf(base_, kCatalogOpenMode, recovery), before);
    EXPECT_EQ(recovery.kind, kBt3MarksCleared);
    EXPECT_FALSE(fs::exists(base_ + ".jn"));
    EXPECT_TRUE(IsIntact(bt3::CheckFileSet(base_)));
}

}  // namespace
}  // namespace tunedex::testing
