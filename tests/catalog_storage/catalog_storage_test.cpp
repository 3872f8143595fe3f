// Creating, opening and closing the catalog, and the boxes the user sees when that fails.

#include "catalog/storage/catalog_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "catalog/isam/fault_injection.h"
#include "platform/message_box.h"
#include "tests/catalog_storage/unwritable_catalog.h"
#include "tests/isam/catalog_fixture.h"
#include "tests/isam/file_set_snapshot.h"
#include "tests/isam/older_journal.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

class CatalogStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes_.push_back(request);
            return IDOK;
        });
        base_ = folder_.BaseName();
    }
    void TearDown() override {
        CloseCatalog(storage_);
        SetMessageBoxHandler(previous_);
    }

    // Every box shown must be a library error box.
    void ExpectErrorBoxes(size_t count, const std::string& number) {
        ASSERT_EQ(boxes_.size(), count);
        for (const MessageBoxRequest& box : boxes_) {
            EXPECT_EQ(box.owner, MessageOwner::MainWindow);
            EXPECT_EQ(box.caption, "Error!");
            EXPECT_EQ(box.flags, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
            EXPECT_EQ(box.text.rfind("Error " + number + " (line", 0), 0u) << box.text;
        }
    }

    ScratchFolder folder_;
    std::string base_;
    CatalogStorage storage_;
    std::vector<MessageBoxRequest> boxes_;
    MessageBoxHandler previous_;
};

TEST_F(CatalogStorageTest, KeyTableDescribesTheFourIndexes) {
    const int16_t expected[5][3] = {
        {2, 18, 0x05}, {20, 51, 0x81}, {71, 51, 0x81}, {153, 8, 0x85}, {-1, -1, -1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CatalogKeyTable[i].offset, expected[i][0]);
        EXPECT_EQ(CatalogKeyTable[i].length, expected[i][1]);
        EXPECT_EQ(CatalogKeyTable[i].type, expected[i][2]);
    }
}

TEST_F(CatalogStorageTest, OpenCreatesAMissingCatalogAndCloseGivesItBack) {
    ASSERT_EQ(OpenCatalog(storage_, base_), 0);
    EXPECT_NE(storage_.catalogIsOpen, 0);
    EXPECT_NE(storage_.catalogHandle, nullptr);
    EXPECT_EQ(FileBytes(base_ + ".st").size(), 1030u);
    EXPECT_EQ(bt3Count(storage_.catalogHandle), 0);
    CloseCatalog(storage_);
    EXPECT_EQ(storage_.catalogIsOpen, 0);
    EXPECT_EQ(Int16At(FileBytes(base_ + ".nx"), 66), 0) << "owner field clear between actions";
    EXPECT_TRUE(boxes_.empty());
    ASSERT_EQ(OpenCatalog(storage_, base_), 0) << "opens the existing catalog";
}

TEST_F(CatalogStorageTest, CreateReportsAnExistingCatalog) {
    ASSERT_EQ(CreateCatalog(base_), 0);
    EXPECT_EQ(CreateCatalog(base_), -1);
    ExpectErrorBoxes(1, "  10");
}

TEST_F(CatalogStorageTest, LeftoverIndexFileFailsCreationAndOpenWithTwoBoxes) {
    std::ofstream(base_ + ".nx") << "left over";
    EXPECT_EQ(OpenCatalog(storage_, base_), -1);
    EXPECT_EQ(storage_.catalogIsOpen, 0);
    ExpectErrorBoxes(2, "  10");
}

TEST_F(CatalogStorageTest, FailedOpensShowTheLibrarysError) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& base);
        const char* number;
    } const cases[] = {
        {"index file missing", [](const std::string& b) { std::remove((b + ".nx").c_str()); },
         " 126"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        const std::string base = folder_.BaseName(c.name);
        ASSERT_EQ(CreateCatalog(base), 0);
        c.damage(base);
        EXPECT_EQ(OpenCatalog(storage_, base), -1);
        EXPECT_EQ(storage_.catalogIsOpen, 0);
        ExpectErrorBoxes(1, c.number);
    }
}

TEST_F(CatalogStorageTest, ACatalogHeldByAnotherOpenIsToldAsInUseWithRetry) {
    ASSERT_EQ(CreateCatalog(base_), 0);
    const std::string inUse = "The catalog '" + base_ +
                              "' is in use by another program.\n\nChoose Retry once that "
                              "program has let it go, or Cancel.";
    for (const int answer : {IDRETRY, IDCANCEL}) {
        SCOPED_TRACE(answer);
        boxes_.clear();
        Bt3Handle other = bt3Open(base_.c_str(), kCatalogOpenMode);
        ASSERT_NE(other, nullptr);
        SetMessageBoxHandler([&](const MessageBoxRequest& request) {
            boxes_.push_back(request);
            if (other) bt3Close(other);  // the other program lets go while the box is up
            other = nullptr;
            return answer;
        });
        const int opened = OpenCatalog(storage_, base_);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, inUse);
        EXPECT_EQ(boxes_[0].flags, static_cast<unsigned>(MB_RETRYCANCEL | MB_ICONWARNING));
        if (answer == IDRETRY) {
            EXPECT_EQ(opened, 0);
            EXPECT_NE(storage_.catalogIsOpen, 0);
            CloseCatalog(storage_);
        } else {
            EXPECT_EQ(opened, -1);
            EXPECT_EQ(storage_.failure, OpenFailure::kInUse);
        }
    }
}

TEST_F(CatalogStorageTest, AFileThatIsNoneOrCannotBeReadIsToldAsSuch) {
    struct Case {
        const char* name;
        const char* extension;
        void (*make)(const std::string& path);
        const char* text;  // after the file's path
        OpenFailure failure;
    } const cases[] = {
        {"a folder as the store", ".st",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "' is a folder, not a catalog file.", OpenFailure::kNotAFile},
        {"a named pipe as the index file", ".nx",
         [](const std::string& p) {
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         },
         "' is a named pipe, not a catalog file.", OpenFailure::kNotAFile},
        {"a mapper nobody may read", ".mp",
         [](const std::string& p) {
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         ": Permission denied.", OpenFailure::kUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        const std::string base = folder_.BaseName(c.extension + 1);
        ASSERT_EQ(CreateCatalog(base), 0);
        const std::string path = base + c.extension;
        c.make(path);
        // Permissions do not stop root: the open is tried as an unprivileged user.
        std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::seteuid(65534), 0);
        }
        const int opened = OpenCatalog(storage_, base);
        if (root) {
            ASSERT_EQ(::seteuid(0), 0);
        }
        EXPECT_EQ(opened, -1);
        EXPECT_EQ(storage_.failure, c.failure);
        ASSERT_EQ(boxes_.size(), 1u);
        const std::string expected = c.failure == OpenFailure::kUnreadable
                                         ? "The catalog file '" + path + "' cannot be read" + c.text
                                         : "'" + path + c.text;
        EXPECT_EQ(boxes_[0].text, expected);
        EXPECT_EQ(boxes_[0].flags, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
    }
}

// A program that died during a save left the mapper marked: the catalog is put right silently.
TEST_F(CatalogStorageTest, CatalogLeftMidChangeOpensAndSaves) {
    ASSERT_EQ(CreateCatalog(base_), 0);
    PatchInt16(base_ + ".mp", 24, 38);
    ASSERT_EQ(OpenCatalog(storage_, base_), 0);
    char* buffer = bt3GetBuff(storage_.catalogHandle, kCatalogMaxRecordLength);
    const std::string record = MakeRecord(NumberedDisc(1));
    record.copy(buffer, record.size());
    EXPECT_EQ(bt3VlAdd(storage_.catalogHandle, buffer, static_cast<int>(record.size())),
              static_cast<int>(record.size()));
    EXPECT_TRUE(boxes_.empty());
    bt3FreeBuff(buffer);
    CloseCatalog(storage_);
}

// A program died while the index file was being changed and left it broken: the catalog is
// rebuilt from its records, and the user is told once where the files as they were are kept.
TEST_F(CatalogStorageTest, ABrokenCatalogLeftMidChangeIsRebuiltAndTold) {
    ASSERT_EQ(OpenCatalog(storage_, base_), 0);
    const std::unique_ptr<char, int16_t (*)(char*)> buffer(
        bt3GetBuff(storage_.catalogHandle, kCatalogMaxRecordLength), bt3FreeBuff);
    for (int number = 0; number < 3; ++number) {
        const std::string record = MakeRecord(NumberedDisc(number));
        record.copy(buffer.get(), record.size());
        const int length = static_cast<int>(record.size());
        ASSERT_EQ(bt3VlAdd(storage_.catalogHandle, buffer.get(), length), length);
    }
    CloseCatalog(storage_);
    std::filesystem::resize_file(base_ + ".nx", 2500);  // every index page gone
    PatchInt16(base_ + ".nx", 18, 38);

    ASSERT_EQ(OpenCatalog(storage_, base_), 0);
    EXPECT_EQ(bt3Count(storage_.catalogHandle), 3);
    CloseCatalog(storage_);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Warning!");
    const std::string copy = bt3LastRecovery().copyBase;
    EXPECT_EQ(boxes_[0].text, "The catalog '" + base_ +
                                  "' was left damaged by a program that ended in the middle of "
                                  "a change. It has been rebuilt from its records: 3 records "
                                  "were kept, 0 could not be read. The files as they were are "
                                  "kept as '" + copy + "'.");
    EXPECT_EQ(std::filesystem::file_size(copy + ".nx"), 2500u);
}

TEST_F(CatalogStorageTest, NamesThatCannotBeACatalogAreToldAsTheyAre) {
    const std::string folder = folder_.Path();
    const auto noFileName = [](const std::string& name) {
        return "The catalog '" + name +
               "' has no file name. Name the catalog's file, not only its folder.";
    };
    struct Case {
        std::string baseName;
        std::string text;  // empty: a usable name
    } const cases[] = {
        {"/", noFileName("/")},
        {folder + "/", noFileName(folder + "/")},
        {folder + "/.", noFileName(folder + "/.")},
        {folder + "/gone/cddat", "The catalog '" + folder +
                                     "/gone/cddat' cannot be opened: its folder '" + folder +
                                     "/gone' does not exist."},
        {folder + "/cddat", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseName);
        EXPECT_EQ(CatalogNameProblem(c.baseName), c.text);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "telling creates nothing";
}

TEST_F(CatalogStorageTest, UnwritableCatalogOpensForReadingAndSavingFails) {
    const std::string record = MakeRecord(NumberedDisc(1));
    const int length = static_cast<int>(record.size());
    ASSERT_EQ(OpenCatalog(storage_, base_), 0);
    const std::unique_ptr<char, int16_t (*)(char*)> buffer(
        bt3GetBuff(storage_.catalogHandle, kCatalogMaxRecordLength), bt3FreeBuff);
    record.copy(buffer.get(), record.size());
    ASSERT_EQ(bt3VlAdd(storage_.catalogHandle, buffer.get(), length), length);
    CloseCatalog(storage_);
    EXPECT_FALSE(CatalogIsReadOnly(base_));
    {
        UnwritableCatalog unwritable(base_);
        EXPECT_TRUE(CatalogIsReadOnly(base_));
        ASSERT_EQ(OpenCatalog(storage_, base_), 0) << bt3ErrText();
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(bt3Count(storage_.catalogHandle), 1) << "the records can be read";
        EXPECT_EQ(bt3Find(storage_.catalogHandle, buffer.get()), length);
        EXPECT_EQ(bt3VlWrite(storage_.catalogHandle, buffer.get(), length), -1);
        ShowCatalogError();
        ExpectErrorBoxes(1, " 129");
        CloseCatalog(storage_);
    }
    EXPECT_FALSE(CatalogIsReadOnly(base_)) << "writable again";
}

TEST_F(CatalogStorageTest, AKilledCatalogThatCannotBeWrittenIsReadAsBeforeTheChangeAndToldOnce) {
    // What the older build left of a save whose second add failed with no way back: its undo
    // journal, and the mapper counting a record the indexes lack.
    PlantOlderJournal(base_);
    std::string left;
    for (const char* extension : {".nx", ".mp", ".st", ".jn"}) left += FileBytes(base_ + extension);
    {
        UnwritableCatalog unwritable(base_);
        for (int action = 0; action < 2; ++action) {
            ASSERT_EQ(OpenCatalog(storage_, base_), 0) << bt3ErrText();
            const std::unique_ptr<char, int16_t (*)(char*)> buffer(
                bt3GetBuff(storage_.catalogHandle, kCatalogMaxRecordLength), bt3FreeBuff);
            EXPECT_EQ(bt3Count(storage_.catalogHandle), 1);
            bt3Select(storage_.catalogHandle, 0);
            EXPECT_EQ(bt3Start(storage_.catalogHandle, buffer.get()),
                      static_cast<int>(MakeRecord(NumberedDisc(1)).size()));
            CloseCatalog(storage_);
        }
    }
    ASSERT_EQ(boxes_.size(), 1u) << "told once";
    EXPECT_EQ(boxes_[0].caption, "Warning!");
    EXPECT_EQ(boxes_[0].text.rfind("The catalog '" + base_ + "' was left in the middle of a change", 0),
              0u)
        << boxes_[0].text;
    std::string after;
    for (const char* extension : {".nx", ".mp", ".st", ".jn"}) after += FileBytes(base_ + extension);
    EXPECT_TRUE(after == left) << "nothing was written";
}

// Looking up, walking in every order and reading by address, as the reading actions do.
void ReadEveryWay(Bt3Handle handle, char* buffer) {
    for (int index = 0; index < 4; ++index) {
        bt3Select(handle, index);
        for (int length = bt3Start(handle, buffer); length > 0 && bt3Status(handle) != kBt3AtEnd;)
            length = bt3Next(handle, buffer);
    }
    bt3Select(handle, kDiscKeyIndex);
    const std::string record = MakeRecord(NumberedDisc(2));
    record.copy(buffer, record.size());
    EXPECT_GT(bt3Find(handle, buffer), 0);
    EXPECT_GT(bt3SetCur(handle, 1, buffer), 0);
}

TEST_F(CatalogStorageTest, ReadingActionsWriteNothingUnlessAnOpenWasLeftUnclosed) {
    struct Case {
        const char* name;
        const char* file;
        long at;
        int left;  // a mark as a process that died with the catalog open leaves it
    };
    const Case cases[] = {
        {"closed as it should be", ".nx", 64, 0},
        {"open count left in the index file", ".nx", 64, 1},
        {"owner left in the index file", ".nx", 66, 32001},
        {"mapper left changing", ".mp", 24, 38},
        {"index file left changing", ".nx", 18, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = folder_.BaseName(c.name);
        ASSERT_EQ(OpenCatalog(storage_, base), 0);
        const std::unique_ptr<char, int16_t (*)(char*)> buffer(
            bt3GetBuff(storage_.catalogHandle, kCatalogMaxRecordLength), bt3FreeBuff);
        for (int number = 0; number < 40; ++number) {
            const std::string record = MakeRecord(NumberedDisc(number));
            record.copy(buffer.get(), record.size());
            ASSERT_GT(bt3VlAdd(storage_.catalogHandle, buffer.get(), static_cast<int>(record.size())),
                      0);
        }
        CloseCatalog(storage_);
        if (c.left != 0) PatchInt16(base + c.file, c.at, c.left);
        FileSetSnapshot::Backdate(base);
        const FileSetSnapshot before(base);
        const bool journalLeft = std::filesystem::exists(base + ".jn");
        const std::string journal = journalLeft ? FileBytes(base + ".jn") : "";

        ASSERT_EQ(OpenCatalogToRead(storage_, base), 0) << bt3ErrText();
        ReadEveryWay(storage_.catalogHandle, buffer.get());
        CloseCatalog(storage_);

        // The saves' journal stays for the next writer, as it was; a reader makes none.
        EXPECT_EQ(std::filesystem::exists(base + ".jn"), journalLeft);
        if (journalLeft && c.left == 0) {
            EXPECT_TRUE(FileBytes(base + ".jn") == journal);
        }
        if (c.left == 0) {
            EXPECT_TRUE(FileSetSnapshot(base) == before) << "the files were written";
        } else {
            // Put right by an opening for writing, as any other action would have.
            EXPECT_EQ(Int16At(FileBytes(base + c.file), static_cast<size_t>(c.at)),
                      c.left == 38 ? 42 : 0);
            EXPECT_TRUE(IsIntact(bt3::CheckFileSet(base)));
        }
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(CatalogStorageTest, ReadingACatalogThatDoesNotExistCreatesIt) {
    ASSERT_EQ(OpenCatalogToRead(storage_, base_), 0) << bt3ErrText();
    EXPECT_EQ(bt3Count(storage_.catalogHandle), 0);
    CloseCatalog(storage_);
    EXPECT_EQ(std::filesystem::file_size(base_ + ".nx"), 2500u);
}

TEST_F(CatalogStorageTest, ReadingACatalogHeldByAnotherOpenIsToldAsInUse) {
    ASSERT_EQ(CreateCatalog(base_), 0);
    Bt3Handle other = bt3Open(base_.c_str(), kCatalogOpenMode);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(OpenCatalogToRead(storage_, base_), -1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text.rfind("The catalog '" + base_ + "' is in use by another program.", 0),
              0u)
        << boxes_[0].text;
    EXPECT_EQ(storage_.failure, OpenFailure::kInUse);
    bt3Close(other);
}

TEST_F(CatalogStorageTest, CloseWithoutOpenDoesNothing) {
    CloseCatalog(storage_);
    EXPECT_EQ(storage_.catalogIsOpen, 0);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace tunedex::testing
