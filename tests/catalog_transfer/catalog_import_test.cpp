#include "catalog/transfer/catalog_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalog/isam/file_set_check.h"
#include "catalog/record/shown_date.h"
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

// What each import says when it is done.
struct Summary {
    long added = 0;
    long overwritten = 0;
    long skipped = 0;
    long unreadable = 0;

    std::string Text(const std::string& baseName) const {
        return FormatText("%s: %ld records added, %ld overwritten, %ld skipped, %ld could not be "
                          "read.",
                          baseName.c_str(), added, overwritten, skipped, unreadable);
    }
};

class ImportTest : public TransferFixture {
protected:
    void Import(const std::string& path) {
        CatalogTransferContext context = TransferContext();
        ShowResult(ImportCatalogFile(context, path), MessageOwner::MainWindow);
    }
    // Adds `record` as it stands to the catalog `base`.
    void PlantInto(const std::string& base, const std::string& record) {
        const std::string inUse = baseName;
        baseName = base;
        PlantRecord(std::vector<char>(record.begin(), record.end()));
        baseName = inUse;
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
    std::optional<Summary> summary;    // none when nothing was imported
};

TEST_F(ImportTest, RecordsComeInAsTheModeAndTheAnswersSay) {
    const ImportCase cases[] = {
        {"every disc present asks to overwrite each",
         {1, 2, 3},
         {1, 2, 3},
         kInsertAll,
         {IDYES, IDNO, IDYES},
         {Overwrite(1), Overwrite(2), Overwrite(3)},
         {{1, "other"}, {2, "cddat"}, {3, "other"}},
         Summary{0, 2, 1, 0}},
        {"yes to all overwrites the rest without asking",
         {1, 2, 3},
         {1, 2, 3},
         kInsertAll,
         {IDNO, IDYESTOALL},
         {Overwrite(1), Overwrite(2)},
         {{1, "cddat"}, {2, "other"}, {3, "other"}},
         Summary{0, 2, 1, 0}},
        {"no to all keeps the rest without asking, and adds the new ones",
         {1, 2, 4},
         {1, 2, 3, 4},
         kInsertAll,
         {IDNOTOALL},
         {Overwrite(1)},
         {{1, "cddat"}, {2, "cddat"}, {3, "other"}, {4, "cddat"}},
         Summary{1, 0, 3, 0}},
        {"all records asks only about the discs present",
         {2},
         {1, 2, 3},
         kInsertAll,
         {IDNO},
         {Overwrite(2)},
         {{1, "other"}, {2, "cddat"}, {3, "other"}},
         Summary{2, 0, 1, 0}},
        {"selected asks before each add, and to overwrite",
         {2},
         {1, 2, 3},
         kInsertSelected,
         {IDYES, IDYES, IDYES, IDNO},
         {Add(1), Add(2), Overwrite(2), Add(3)},
         {{1, "other"}, {2, "other"}},
         Summary{1, 1, 1, 0}},
        {"cancel on the add question ends the file, keeping what came in",
         {},
         {1, 2, 3},
         kInsertSelected,
         {IDYES, IDCANCEL},
         {Add(1), Add(2)},
         {{1, "other"}},
         Summary{1, 0, 0, 0}},
        {"cancel on the overwrite question ends the file, keeping what came in",
         {2},
         {1, 2, 3},
         kInsertAll,
         {IDCANCEL},
         {Overwrite(2)},
         {{1, "other"}, {2, "cddat"}},
         Summary{1, 0, 0, 0}},
        {"cancel in the dialog imports nothing",
         {2},
         {1, 3},
         kInsertCancelled,
         {},
         {},
         {{2, "cddat"}},
         std::nullopt},
        {"an empty catalog imports nothing",
         {2},
         {},
         kInsertAll,
         {},
         {},
         {{2, "cddat"}},
         Summary{}},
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
        std::vector<std::string> told = c.questions;
        if (c.summary) told.push_back(c.summary->Text(other));
        EXPECT_EQ(BoxTexts(), told);
        for (size_t i = 0; i < boxes.shown.size(); ++i) {
            const MessageBoxRequest& box = boxes.shown[i];
            EXPECT_EQ(box.caption, "Import catalog");
            const bool overwrite = box.text.rfind("OK to overwrite", 0) == 0;
            const unsigned flags = i == c.questions.size() ? MB_OK | MB_ICONINFORMATION
                                   : overwrite             ? MB_YESNOCANCEL_TOALL | MB_ICONQUESTION
                                                           : MB_YESNOCANCEL | MB_ICONQUESTION;
            EXPECT_EQ(box.flags, flags) << box.text;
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

// Records of the old format come in converted, as the conversion at start-up converts them:
// the new fields empty, today as the purchase date, the track names behind them.
TEST_F(ImportTest, OldFormatRecordsAreConvertedAsTheyComeIn) {
    const std::string other = MakeCatalog("other", {2});
    for (const int number : {1, 3}) {
        std::string old = RecordOf(number, "old").substr(0, kWaveFolderOffset) +
                          std::string("One\0Two\0", 8);
        WriteFormatVersion(old.data(), 100);
        PlantInto(other, old);
    }
    Import(other + ".st");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, (Summary{3, 0, 0, 0}.Text(other)));
    const std::string today = ShownDateToStored(TodayAsShownDate());
    std::map<int, int16_t> versions;
    for (const std::vector<char>& record : StoredRecords()) {
        const int number = ReadDiscKey(record.data()).discLengthMs - 1000000;
        versions[number] = ReadFormatVersion(record.data());
        if (number == 2) continue;
        EXPECT_EQ(ReadTextField(record.data(), kTitleOffset, kTitleSize), "old");
        EXPECT_EQ(ReadTextField(record.data(), kWaveFolderOffset, kWaveFolderSize), "");
        EXPECT_EQ(ReadTextField(record.data(), kCategoryOffset, kCategorySize), "");
        EXPECT_EQ(ReadTextField(record.data(), kCodesOffset, kCodesSize), "");
        EXPECT_EQ(ReadTextField(record.data(), kPurchaseDateOffset, kPurchaseDateSize), today);
        EXPECT_EQ(record.size(), kTrackNamesOffset + 8);
        EXPECT_EQ(ReadTrackNames(record.data(), record.size(), 2),
                  (std::vector<std::string>{"One", "Two"}));
    }
    EXPECT_EQ(versions, (std::map<int, int16_t>{{1, 200}, {2, 200}, {3, 200}}));
}

// A record whose layout is broken, or whose version this program does not know, stays out; a
// record the source cannot read is walked past; the summary counts both.
TEST_F(ImportTest, BrokenAndUnreadableRecordsStayOutAndTheWalkGoesPastThem) {
    const std::string other = MakeCatalog("other", {1, 3, 5});
    std::string unended = RecordOf(2, "other");
    unended.replace(kArtistOffset, kArtistSize, std::string(kArtistSize, 'a'));
    PlantInto(other, unended);
    std::string unknown = RecordOf(4, "other");
    WriteFormatVersion(unknown.data(), 300);
    PlantInto(other, unknown);
    // Disc 3's slot in the store no longer gives its size: the library cannot read it.
    {
        const std::string path = other + ".st";
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::string key = RecordOf(3, "other").substr(kDiscLengthOffset, 4);
        const size_t record = bytes.find(key) - kDiscLengthOffset;
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(record - 6));
        out.write("\x7f\x7f", 2);
    }
    Import(other + ".st");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text.rfind(Summary{2, 0, 0, 3}.Text(other), 0), 0u)
        << boxes.shown.back().text;
    EXPECT_EQ(Holdings(baseName), (std::map<int, std::string>{{1, "other"}, {5, "other"}}));
    EXPECT_TRUE(bt3::CheckFileSet(baseName).problems.empty());
}

// Categories of the records that came in join the list, as far as its 50 slots go.
TEST_F(ImportTest, ImportedCategoriesJoinTheList) {
    struct Case {
        size_t used;  // slots in use before
        bool listed;
    } const cases[] = {{0, true}, {49, true}, {50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        settings.Category = {};
        fields.categories.clear();
        for (size_t i = 0; i < c.used; ++i) settings.Category[i] = "C" + std::to_string(i);
        // Discs the catalog in use does not hold yet, so each comes in.
        const int first = static_cast<int>(c.used) + 1;
        const std::string other = MakeCatalog("other" + std::to_string(c.used), {first, first + 1});
        Import(other + ".st");
        const auto rock = std::find(settings.Category.begin(), settings.Category.end(), "Rock");
        EXPECT_EQ(rock != settings.Category.end(), c.listed);
        if (c.listed) {
            EXPECT_EQ(rock - settings.Category.begin(), static_cast<long>(c.used));
        }
        EXPECT_EQ(fields.categories,
                  c.listed ? std::vector<std::string>{"Rock"} : std::vector<std::string>{});
    }
}

TEST_F(ImportTest, SeveralFilesComeInTheDialogsOrderAndTheDiscIsShownAfterwards) {
    const std::string first = MakeCatalog("zeta", {1, 2});
    const std::string second = MakeCatalog("alpha", {2, 3});
    chosenFiles = {first + ".st", second + ".st"};
    boxes.Answer(IDOK);   // zeta's summary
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
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              Summary{2, 0, 0, 0}.Text(first),
                              "OK to overwrite: '" + NumberedDisc(2).artist + " : alpha'",
                              Summary{1, 1, 0, 0}.Text(second)}));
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
