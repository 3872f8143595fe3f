// File sets named in upper case, as old catalogs come from old disks (CDDAT.ST, CDDAT.NX,
// CDDAT.MP): opened as they are under any case of their name, never shadowed by new files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "catalog/isam/file_names.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

class UpperCaseNames : public CatalogTest {
protected:
    // The fixture's catalog with one record, its files renamed to `stem` with upper-case
    // extensions.
    std::string MakeOldSet(const std::string& stem) {
        Open();
        EXPECT_NE(Add(MakeRecord(NumberedDisc(1, 30))), 0);
        Close();
        DropJournalBeside(base_ + ".st");  // an older program left none
        const std::string old = (std::filesystem::path(base_).parent_path() / stem).string();
        for (const char* extension : {".st", ".nx", ".mp"}) {
            std::string upper = extension;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            std::filesystem::rename(base_ + extension, old + upper);
        }
        return old;
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(base_).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name != "proc.id") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(UpperCaseNames, AreFoundUnderAnyCaseOfTheirName) {
    const std::string old = MakeOldSet("CDDAT");
    const std::string folder = std::filesystem::path(old).parent_path().string() + "/";
    struct Case {
        std::string given;
        std::string store;
    } const cases[] = {{folder + "CDDAT", folder + "CDDAT.ST"},
                       {folder + "cddat", folder + "CDDAT.ST"},
                       {folder + "CdDaT", folder + "CDDAT.ST"},
                       {folder + "other", folder + "other.st"},
                       {folder + "CDDA", folder + "CDDA.st"}};
    for (const Case& c : cases) {
        EXPECT_EQ(bt3::FileSetPath(c.given, ".st"), c.store) << c.given;
        EXPECT_EQ(bt3::FileSetPath(c.given, ".jn"),
                  c.store.substr(0, c.store.size() - 3) + (c.store.ends_with(".ST") ? ".JN" : ".jn"));
    }
}

TEST_F(UpperCaseNames, OpenAsTheyAreAndTakeChangesWithoutNewFiles) {
    const std::string old = MakeOldSet("CDDAT");
    std::vector<std::string> before = FolderNames();
    // The changes leave the set's journal beside it, in the set's spelling, and nothing else.
    before.push_back("CDDAT.JN");
    std::sort(before.begin(), before.end());
    const std::string lower = std::filesystem::path(old).parent_path().string() + "/cddat";
    for (const std::string& given : {old, lower}) {
        SCOPED_TRACE(given);
        Bt3Handle handle = bt3Open(given.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle, nullptr) << bt3ErrText();
        char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
        EXPECT_GT(bt3Start(handle, buffer), 0);
        const std::string record = MakeRecord(NumberedDisc(given == old ? 2 : 3, 30));
        record.copy(buffer, record.size());
        EXPECT_GT(bt3VlAdd(handle, buffer, static_cast<int>(record.size())), 0) << bt3ErrText();
        bt3FreeBuff(buffer);
        EXPECT_EQ(bt3Close(handle), 0) << bt3ErrText();
        EXPECT_EQ(FolderNames(), before);
    }
    Bt3Handle handle = bt3Open(old.c_str(), kCatalogOpenMode);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(bt3Count(handle), 3);
    bt3Close(handle);
    EXPECT_TRUE(IsIntact(bt3::CheckFileSet(lower)));
}

TEST_F(UpperCaseNames, NoNewSetIsMadeBesideThemUnderAnotherCase) {
    const std::string old = MakeOldSet("CDDAT");
    const std::vector<std::string> before = FolderNames();
    const std::string lower = std::filesystem::path(old).parent_path().string() + "/cddat";
    EXPECT_NE(bt3VlCreate(lower.c_str(), CatalogKeyTable, 200, 5000, 64), 0);
    EXPECT_EQ(FolderNames(), before);
    // The program's open, which makes a catalog that is not there, opens this one.
    CatalogStorage storage;
    ASSERT_EQ(OpenCatalog(storage, lower), 0);
    EXPECT_EQ(bt3Count(storage.catalogHandle), 1);
    CloseCatalog(storage);
    EXPECT_EQ(FolderNames(), before);
}

}  // namespace
}  // namespace tunedex::testing
