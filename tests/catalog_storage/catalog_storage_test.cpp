// Creating, opening and closing the catalog, and the boxes the user sees when that fails.

#include "catalog/storage/catalog_storage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/message_box.h"
#include "tests/isam/catalog_fixture.h"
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
        {"owned by another process", [](const std::string& b) { PatchInt16(b + ".nx", 66, 32002); },
         "  13"},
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

TEST_F(CatalogStorageTest, CatalogLeftMidChangeOpensButSavingFails) {
    ASSERT_EQ(CreateCatalog(base_), 0);
    PatchInt16(base_ + ".mp", 24, 38);
    ASSERT_EQ(OpenCatalog(storage_, base_), 0);
    char* buffer = bt3GetBuff(storage_.catalogHandle, kCatalogMaxRecordLength);
    const std::string record = MakeRecord(NumberedDisc(1));
    record.copy(buffer, record.size());
    EXPECT_EQ(bt3VlAdd(storage_.catalogHandle, buffer, static_cast<int>(record.size())), -1);
    ShowCatalogError();
    ExpectErrorBoxes(1, " 435");
    bt3FreeBuff(buffer);
}

TEST_F(CatalogStorageTest, CloseWithoutOpenDoesNothing) {
    CloseCatalog(storage_);
    EXPECT_EQ(storage_.catalogIsOpen, 0);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace tunedex::testing
