#include "catalog/transfer/catalog_import.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "catalog/storage/catalog_storage.h"
#include "catalog/transfer/insert_catalog_dialog.h"
#include "resources/string_table.h"
#include "tests/catalog_transfer/transfer_fixture.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

std::string Question(const char* kind, int number) {
    return std::string("OK to ") + kind + ": '" + NumberedDisc(number).artist + " : other'";
}
std::string Add(int number) {
    return Question("add", number);
}
std::string Overwrite(int number) {
    return Question("overwrite", number);
}

class ImportTest : public TransferFixture {
protected:
    void Import(const std::string& path) {
        CatalogTransferContext context = TransferContext();
        ImportCatalogFile(context, path);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }
};

struct ImportCase {
    const char* name;
    std::vector<int> inUse;     // discs the catalog in use holds
    std::vector<int> imported;  // discs of the catalog "other"
    int mode;                   // what INSERT_CATALOG ends with
    std::deque<int> answers;    // to the questions, in order
    std::vector<std::string> questions;
    std::map<int, std::string> after;  // disc -> whose copy the catalog in use holds
};

TEST_F(ImportTest, RecordsComeInAsTheModeAndTheAnswersSay) {
    const ImportCase cases[] = {
        {"every disc present asks to overwrite each",
         {1, 2, 3},
         {1, 2, 3},
         kInsertAll,
         {IDYES, IDNO, IDYES},
         {Overwrite(1), Overwrite(2), Overwrite(3)},
         {{1, "other"}, {2, "cddat"}, {3, "other"}}},
        {"all records asks only about the discs present",
         {2},
         {1, 2, 3},
         kInsertAll,
         {IDNO},
         {Overwrite(2)},
         {{1, "other"}, {2, "cddat"}, {3, "other"}}},
        {"selected asks before each add, and to overwrite",
         {2},
         {1, 2, 3},
         kInsertSelected,
         {IDYES, IDYES, IDYES, IDNO},
         {Add(1), Add(2), Overwrite(2), Add(3)},
         {{1, "other"}, {2, "other"}}},
        {"cancel on the add question ends the file, keeping what came in",
         {},
         {1, 2, 3},
         kInsertSelected,
         {IDYES, IDCANCEL},
         {Add(1), Add(2)},
         {{1, "other"}}},
        {"cancel on the overwrite question ends the file, keeping what came in",
         {2},
         {1, 2, 3},
         kInsertAll,
         {IDCANCEL},
         {Overwrite(2)},
         {{1, "other"}, {2, "cddat"}}},
        {"cancel in the dialog imports nothing",
         {2},
         {1, 3},
         kInsertCancelled,
         {},
         {},
         {{2, "cddat"}}},
        {"an empty catalog imports nothing", {2}, {}, kInsertAll, {}, {}, {{2, "cddat"}}},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(baseName + ".st");
        std::filesystem::remove(baseName + ".nx");
        std::filesystem::remove(baseName + ".mp");
        ASSERT_EQ(CreateCatalog(baseName), 0);
        FillCatalogInUse(c.inUse);
        const std::string other = MakeCatalog("other", c.imported);
        boxes.shown.clear();
        for (const int answer : c.answers) boxes.Answer(answer);
        insertModes = {c.mode};
        insertTexts.clear();

        Import(other + ".st");

        EXPECT_EQ(insertTexts, std::vector<std::string>{FormatText(
                                   "%s contains %zu records.", other.c_str(), c.imported.size())});
        EXPECT_EQ(BoxTexts(), c.questions);
        for (const MessageBoxRequest& box : boxes.shown) {
            EXPECT_EQ(box.caption, "Import catalog");
            EXPECT_EQ(box.flags, MB_YESNOCANCEL | MB_ICONQUESTION);
        }
        EXPECT_EQ(Holdings(baseName), c.after);
        EXPECT_EQ(Holdings(other).size(), c.imported.size()) << "the imported catalog is read only";
        bt3Unlink(other.c_str());
    }
}

TEST_F(ImportTest, AnOverwrittenRecordKeepsItsOwnIdentity) {
    FillCatalogInUse({1, 2, 3});
    const std::vector<uint32_t> before = SerialNumbers(baseName);
    const std::string other = MakeCatalog("other", {3, 2, 1});
    ASSERT_NE(SerialNumbers(other), before);
    for (int k = 0; k < 3; ++k) boxes.Answer(IDYES);

    Import(other + ".st");

    EXPECT_EQ(Holdings(baseName),
              (std::map<int, std::string>{{1, "other"}, {2, "other"}, {3, "other"}}));
    EXPECT_EQ(SerialNumbers(baseName), before);
}

TEST_F(ImportTest, ACatalogThatCannotBeImportedIsToldAndLeavesTheCatalogAsItWas) {
    FillCatalogInUse({2});
    struct Case {
        const char* name;
        std::string path;
        std::string text;  // of the one box; "%E" for the library's error text
        std::string caption;
        unsigned flags;
        bool asksMode;  // whether INSERT_CATALOG came up
    } const cases[] = {
        {"older record format", MakeCatalog("old", {1, 3}, 100) + ".st",
         "Unsupported database-version!", "Import catalog", MB_OK | MB_ICONSTOP, true},
        {"a file not ending in .st names no catalog", MakeCatalog("plain", {1}) + ".nx", "%E",
         "Error!", MB_OK | MB_ICONINFORMATION, false},
        {"the catalog in use itself", baseName + ".st",
         "'" + baseName + "' is the catalog in use. A catalog cannot be imported into itself.",
         "Import catalog", MB_OK | MB_ICONSTOP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        insertTexts.clear();
        Import(c.path);
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (c.text == "%E") {
            EXPECT_NE(boxes.shown[0].text.find("file does not exist"), std::string::npos)
                << boxes.shown[0].text;
        } else {
            EXPECT_EQ(boxes.shown[0].text, c.text);
        }
        EXPECT_EQ(boxes.shown[0].caption, c.caption);
        EXPECT_EQ(boxes.shown[0].flags, c.flags);
        EXPECT_EQ(insertTexts.size(), c.asksMode ? 1u : 0u);
        EXPECT_EQ(Holdings(baseName), (std::map<int, std::string>{{2, "cddat"}}));
    }
}

TEST_F(ImportTest, SeveralFilesComeInTheDialogsOrderAndTheDiscIsShownAfterwards) {
    const std::string first = MakeCatalog("zeta", {1, 2});
    const std::string second = MakeCatalog("alpha", {2, 3});
    chosenFiles = {first + ".st", second + ".st"};
    boxes.Answer(IDYES);  // alpha's disc 2 over zeta's
    discInDrive = true;
    InsertDisc(ReadDiscKey(RecordOf(3, "").data()));
    fields.caption.clear();

    CatalogTransferContext context = TransferContext();
    ImportCatalogCommand(context);

    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::OpenMany);
    EXPECT_EQ(fileDialogs[0].title, "Import catalog");
    EXPECT_EQ(fileDialogs[0].folder, folder.string());
    EXPECT_EQ(fileDialogs[0].filters.size(), 2u);
    EXPECT_EQ(insertTexts, (std::vector<std::string>{first + " contains 2 records.",
                                                     second + " contains 2 records."}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"OK to overwrite: '" + NumberedDisc(2).artist +
                                                   " : alpha'"});
    EXPECT_EQ(Holdings(baseName),
              (std::map<int, std::string>{{1, "zeta"}, {2, "alpha"}, {3, "alpha"}}));
    // The disc in the drive, number 3, is now shown from the enlarged catalog.
    EXPECT_EQ(fields.FieldText(kTitleField), "alpha");
    EXPECT_EQ(fields.caption, "Tunedex 2.0 - cddat");
}

TEST_F(ImportTest, CancelInTheFileDialogDoesNothing) {
    discInDrive = true;
    CatalogTransferContext context = TransferContext();
    ImportCatalogCommand(context);
    EXPECT_EQ(fileDialogs.size(), 1u);
    EXPECT_TRUE(insertTexts.empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(fields.caption, "");
}

}  // namespace
}  // namespace tunedex::testing
