// The side database goes along with Save as, Import and the conversion, and a catalog without
// one stays exactly as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "catalog/conversion/catalog_conversion.h"
#include "catalog/extra/extra_store.h"
#include "catalog/extra/extra_transfer.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/transfer/catalog_import.h"
#include "catalog/transfer/insert_catalog_dialog.h"
#include "tests/catalog_transfer/transfer_fixture.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

namespace fs = std::filesystem;

DiscKey KeyOf(int number) {
    return ReadDiscKey(MakeRecord(NumberedDisc(number, 40)).data());
}

DiscExtras LentTo(const std::string& who) {
    DiscExtras extras;
    extras.lentTo = who;
    extras.coverImage = "cover of " + who;
    return extras;
}

// Each disc's borrower in the side file of `base`.
std::map<int, std::string> Borrowers(const std::string& base) {
    std::map<int, std::string> borrowers;
    std::string error;
    const std::optional<ExtraStore> store = ExtraStore::Open(base, ExtraStoreMode::Read, error);
    EXPECT_TRUE(store) << error;
    if (!store) return borrowers;
    store->ForEach([&](const DiscKey& key, const DiscExtras& extras) {
        borrowers[key.discLengthMs - KeyOf(0).discLengthMs] = extras.lentTo;
    });
    return borrowers;
}

class ExtrasFollowTest : public TransferFixture {
protected:
    void Lend(const std::string& base, const std::map<int, std::string>& borrowers) {
        for (const auto& [number, who] : borrowers)
            ASSERT_EQ(WriteDiscExtras(base, KeyOf(number), LentTo(who)), "");
    }
    void SaveAs(const std::string& copy) {
        chosenFiles = {copy + ".st"};
        CatalogTransferContext context = TransferContext();
        ShowResult(SaveCatalogAsCommand(context), MessageOwner::MainWindow);
    }
};

TEST_F(ExtrasFollowTest, SaveAsTakesTheSideFileAlongOrLeavesTheCopyWithout) {
    struct Case {
        const char* name;
        std::map<int, std::string> inUse;   // the catalog in use's extras
        std::map<int, std::string> target;  // what the file saved over had
    } const cases[] = {
        {"extras are copied", {{1, "Anna"}, {2, "Ben"}}, {}},
        {"they replace the extras of the catalog saved over", {{1, "Anna"}}, {{2, "Cleo"}}},
        {"a catalog without extras leaves none of the old file's", {}, {{2, "Cleo"}}},
    };
    const std::string original = baseName;
    FillCatalogInUse({1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        baseName = original;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(ExtraStorePath(original) + suffix);
        Lend(original, c.inUse);
        const std::string copy = MakeCatalog("copy", {2});
        Lend(copy, c.target);

        SaveAs(copy);

        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(baseName, copy);
        EXPECT_EQ(Borrowers(copy), c.inUse);
        EXPECT_EQ(Borrowers(original), c.inUse) << "the catalog saved from is as it was";
        EXPECT_EQ(fs::exists(ExtraStorePath(copy)), !c.inUse.empty());
        EXPECT_FALSE(fs::exists(ExtraStorePath(copy) + ".new"));
        bt3Unlink(copy.c_str());
    }
}

TEST_F(ExtrasFollowTest, SaveAsUnderItsOwnNameKeepsTheSideFileAsItIs) {
    FillCatalogInUse({1});
    Lend(baseName, {{1, "Anna"}});
    SaveAs(baseName);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Borrowers(baseName), (std::map<int, std::string>{{1, "Anna"}}));
    EXPECT_FALSE(fs::exists(ExtraStorePath(baseName) + ".new"));
}

TEST_F(ExtrasFollowTest, ACopyNeverFinishedLeavesTheTargetAsItWas) {
    FillCatalogInUse({1});
    Lend(baseName, {{1, "Anna"}});
    const std::string copy = MakeCatalog("copy", {2});
    Lend(copy, {{2, "Cleo"}});
    {
        ExtraCopy extras(baseName, copy);
        EXPECT_EQ(extras.Problem(), "");
        EXPECT_TRUE(fs::exists(ExtraStorePath(copy) + ".new"));
    }  // the catalog's files could not be copied: no Finish
    EXPECT_FALSE(fs::exists(ExtraStorePath(copy) + ".new"));
    EXPECT_EQ(Borrowers(copy), (std::map<int, std::string>{{2, "Cleo"}}));
}

TEST_F(ExtrasFollowTest, ImportCarriesTheExtrasOfTheRecordsItTakes) {
    struct Case {
        const char* name;
        int mode;
        std::deque<int> answers;
        std::map<int, std::string> after;
    } const cases[] = {
        {"all records: disc 2 overwritten takes the imported extras", kInsertAll, {IDYES},
         {{1, "Anna"}, {2, "Ben"}, {4, "Dora"}}},
        {"a disc not overwritten keeps its own", kInsertAll, {IDNO},
         {{1, "Anna"}, {2, "Cleo"}, {4, "Dora"}}},
        {"a record not added brings no extras", kInsertSelected, {IDNO, IDYES, IDYES, IDYES},
         {{2, "Ben"}, {4, "Dora"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bt3Unlink(baseName.c_str());
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(ExtraStorePath(baseName) + suffix);
        ASSERT_EQ(CreateCatalog(baseName), 0);
        FillCatalogInUse({2, 4});
        Lend(baseName, {{2, "Cleo"}, {4, "Dora"}});
        const std::string other = MakeCatalog("other", {1, 2, 3});
        Lend(other, {{1, "Anna"}, {2, "Ben"}});  // disc 3 has none
        boxes.shown.clear();
        for (const int answer : c.answers) boxes.Answer(answer);
        insertModes = {c.mode};

        CatalogTransferContext context = TransferContext();
        ShowResult(ImportCatalogFile(context, other + ".st"), MessageOwner::MainWindow);

        EXPECT_EQ(Borrowers(baseName), c.after);
        bt3Unlink(other.c_str());
        fs::remove(ExtraStorePath(other));
    }
}

TEST_F(ExtrasFollowTest, WithoutSideFilesTransfersTouchNoOtherFile) {
    FillCatalogInUse({1, 2});
    const std::string other = MakeCatalog("other", {3});
    CatalogTransferContext context = TransferContext();
    ShowResult(ImportCatalogFile(context, other + ".st"), MessageOwner::MainWindow);
    SaveAs((folder / "copy").string());
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".extra"), std::string::npos) << entry.path();
    }
}

TEST_F(ExtrasFollowTest, TheConversionKeepsTheExtrasOfEveryDisc) {
    bt3Unlink(baseName.c_str());
    ASSERT_EQ(CreateCatalog(baseName), 0);
    FillCatalogInUse({1, 2, 3});
    // Make the records old ones: version 100 in front of the same key.
    std::vector<std::vector<char>> records = StoredRecords();
    bt3Unlink(baseName.c_str());
    ASSERT_EQ(CreateCatalog(baseName), 0);
    for (std::vector<char>& record : records) {
        WriteFormatVersion(record.data(), 100);
        PlantRecord(record);
    }
    Lend(baseName, {{1, "Anna"}, {3, "Cleo"}});
    ConversionContext conversion{baseName, "20270103", {}};
    ASSERT_FALSE(ConvertCatalog(conversion).Failed());
    EXPECT_EQ(ReadFormatVersion(StoredRecords()[0].data()), 200);
    EXPECT_EQ(Borrowers(baseName), (std::map<int, std::string>{{1, "Anna"}, {3, "Cleo"}}));
}

}  // namespace
}  // namespace tunedex::testing
