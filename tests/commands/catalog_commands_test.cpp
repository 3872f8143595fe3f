// The File menu's commands on whole catalogs, from the key or the menu to the catalog, with
// the file dialog answered by a script and INSERT_CATALOG clicked as the user would.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <ostream>
#include <string>
#include <vector>

#include "app/help/help_context.h"
#include "catalog/record/current_disc_actions.h"
#include "platform/file_dialog.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "tests/catalog_record/stored_record.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class CatalogCommandsTest : public CommandsFixture {
protected:
    void SetUp() override {
        OpenWithDispatch();
        previous_ = SetFileDialogHandler([this](const FileDialogRequest& request) {
            requests.push_back(request);
            return chosen;
        });
    }
    void TearDown() override { SetFileDialogHandler(previous_); }

    // The catalog `name` beside the one in use, holding the disc in the drive titled `title`.
    std::string CatalogWithTheDisc(const std::string& name, const std::string& title) {
        const std::string base = (folder / name).string();
        state.currentDisc.artist = "Artist";
        state.currentDisc.title = title;
        RecordContext context{state.currentDisc, window->Form(), state.settings, base};
        EXPECT_EQ(SaveCurrentRecord(context), 0);
        state.currentDisc.artist.clear();
        state.currentDisc.title.clear();
        return base;
    }

    std::vector<std::string> chosen;
    std::vector<FileDialogRequest> requests;

private:
    FileDialogHandler previous_;
};

TEST_F(CatalogCommandsTest, CtrlOMakesTheChosenCatalogTheOneInUse) {
    InsertDisc(3, false);
    const std::string second = CatalogWithTheDisc("Second", "From the second");
    chosen = {second + ".st"};
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence("Ctrl+O"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Open catalog");
    EXPECT_EQ(state.catalogBaseName, second);
    EXPECT_EQ(window->windowTitle(), "Tunedex 2.0 - Second");
    EXPECT_EQ(window->Form().FieldText(kTitleField), "From the second");
    EXPECT_TRUE(messages.empty());
}

// A disc the chosen catalog holds no record of is named as a newly inserted one: here the
// record of another pressing of it is offered.
// A catalog dropped on the window is opened as the one chosen in Open catalog is, with no dialog.
TEST_F(CatalogCommandsTest, ADroppedCatalogBecomesTheOneInUse) {
    InsertDisc(3, false);
    const std::string second = CatalogWithTheDisc("Second", "From the second");
    emit window->fileDropped({DroppedKind::Catalog, second + ".st"});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(state.catalogBaseName, second);
    EXPECT_EQ(state.currentDisc.title, "From the second");
}

TEST_F(CatalogCommandsTest, CtrlONamesADiscTheChosenCatalogDoesNotHoldAsANewDisc) {
    InsertDisc(3, false);
    const DiscKey inDrive = CurrentDiscKey(state.currentDisc);
    DiscKey otherPressing = inDrive;
    otherPressing.discLengthMs += 3000;
    for (int32_t& length : otherPressing.trackLengthMs) length += length > 0 ? 1000 : 0;
    StoreDiscKey(state.currentDisc, otherPressing);
    const std::string second = CatalogWithTheDisc("Second", "Another pressing");
    StoreDiscKey(state.currentDisc, inDrive);
    chosen = {second + ".st"};
    Press(QKeySequence("Ctrl+O"));
    EXPECT_EQ(state.catalogBaseName, second);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "This may be 'Artist : Another pressing'. Use its texts?");
}

TEST_F(CatalogCommandsTest, ImportAsksInItsDialogThenShowsTheDiscFromTheEnlargedCatalog) {
    InsertDisc(3, false);
    const std::string third = CatalogWithTheDisc("third", "From the third");
    chosen = {third + ".st"};
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Import catalog");
        EXPECT_EQ(HelpContext(), kHelpInsertCatalog);
        const auto* text = dialog->findChild<QLabel*>("text1027");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text().toStdString(), third + " contains 1 records.");
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("radio1028")->isChecked());
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
        shown = true;
    });
    Item(Menu("&File"), "&Import catalog...")->trigger();
    LetEventsRun();
    EXPECT_TRUE(shown);
    EXPECT_EQ(HelpContext(), 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogKind::OpenMany);
    EXPECT_EQ(window->Form().FieldText(kTitleField), "From the third");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, third + ": 1 records added, 0 overwritten, 0 skipped, 0 could not "
                                        "be read.");
}

struct LeavingCase {
    const char* name;
    bool autoSave;
    int answer;  // to the save question, when one is asked
    bool switched;
    std::string storedInFirst;  // the disc's title in the catalog left
};

void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTheCatalog : public CatalogCommandsTest,
                          public ::testing::WithParamInterface<LeavingCase> {};

// Open catalog leaves the catalog that holds the disc's record, as Eject leaves the disc: what
// was typed is saved there first, or offered; Cancel keeps the catalog in use.
TEST_P(LeavingTheCatalog, OffersTheTypedRecordFirst) {
    state.settings.AutoSave = GetParam().autoSave ? 1 : 0;
    InsertDisc(3, false);
    const std::string first = state.catalogBaseName;
    const std::string second = CatalogWithTheDisc("Second", "From the second");
    auto* artist = qobject_cast<QLineEdit*>(window->Form().Control(kArtistField));
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");
    chosen = {second + ".st"};
    messageAnswer = GetParam().answer;
    Press(QKeySequence("Ctrl+O"));
    EXPECT_EQ(messages.size(), GetParam().autoSave ? 0u : 1u);
    EXPECT_EQ(state.catalogBaseName, GetParam().switched ? second : first);
    EXPECT_EQ(StoredField(first, CurrentDiscKey(state.currentDisc), kArtistOffset, kArtistSize),
              GetParam().storedInFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LeavingTheCatalog,
    ::testing::Values(LeavingCase{"AutoSave", true, IDOK, true, "Typed artist"},
                      LeavingCase{"Yes", false, IDYES, true, "Typed artist"},
                      LeavingCase{"No", false, IDNO, true, "(none)"},
                      LeavingCase{"Cancel", false, IDCANCEL, false, "(none)"}),
    [](const auto& test) { return std::string(test.param.name); });

struct WorkingCase {
    const char* name;
    const char* menu;
    const char* item;
    bool autoSave;
    int answer;  // to the save question, when one is asked
    std::string stored;  // the disc's artist in the catalog afterwards
};

void PrintTo(const WorkingCase& c, std::ostream* os) {
    *os << c.name;
}

class WorkingOnTheCatalog : public CatalogCommandsTest,
                            public ::testing::WithParamInterface<WorkingCase> {};

// Adding discs from CUE sheets and the collection's health show the disc in the drive from the
// catalog afterwards: what was typed is saved first, or offered, and Cancel does nothing.
TEST_P(WorkingOnTheCatalog, OffersTheTypedRecordFirst) {
    state.settings.AutoSave = GetParam().autoSave ? 1 : 0;
    InsertDisc(3, false);
    const std::filesystem::path sheets = folder / "sheets";
    WriteDiscImage(sheets, "other", {{75 * 200}, {75 * 100}});
    chosen = {sheets.string()};
    auto* artist = qobject_cast<QLineEdit*>(window->Form().Control(kArtistField));
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");
    messageAnswer = GetParam().answer;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    Item(Menu(GetParam().menu), GetParam().item)->trigger();
    LetEventsRun();
    EXPECT_EQ(window->Form().FieldText(kArtistField), "Typed artist");
    EXPECT_EQ(StoredField(state.catalogBaseName, CurrentDiscKey(state.currentDisc), kArtistOffset,
                          kArtistSize),
              GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WorkingOnTheCatalog,
    ::testing::Values(
        WorkingCase{"CueSheetsAutoSave", "&File", "Add discs from C&UE sheets...", true, IDOK,
                    "Typed artist"},
        WorkingCase{"CueSheetsCancel", "&File", "Add discs from C&UE sheets...", false, IDCANCEL,
                    "(none)"},
        WorkingCase{"HealthAutoSave", "&Edit", "Collection h&ealth...", true, IDOK, "Typed artist"},
        WorkingCase{"HealthCancel", "&Edit", "Collection h&ealth...", false, IDCANCEL, "(none)"}),
    [](const auto& test) { return std::string(test.param.name); });

// Import may rewrite the disc's record and shows the disc from the catalog after: the typed
// record goes in first (AutoSave), and Cancel to the question imports nothing.
TEST_F(CatalogCommandsTest, ImportOffersTheTypedRecordFirst) {
    InsertDisc(3, false);
    const std::string other = CatalogWithTheDisc("other", "From the other");
    chosen = {other + ".st"};
    auto* artist = qobject_cast<QLineEdit*>(window->Form().Control(kArtistField));
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");
    const DiscKey key = CurrentDiscKey(state.currentDisc);

    state.settings.AutoSave = 0;
    messageAnswer = IDCANCEL;
    Item(Menu("&File"), "&Import catalog...")->trigger();
    LetEventsRun();
    EXPECT_EQ(StoredField(state.catalogBaseName, key, kArtistOffset, kArtistSize), "(none)");
    EXPECT_EQ(window->Form().FieldText(kArtistField), "Typed artist");

    // AutoSave: saved without a question; the import's own question about the disc keeps it.
    state.settings.AutoSave = 1;
    messages.clear();
    messageAnswer = IDNO;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
    });
    Item(Menu("&File"), "&Import catalog...")->trigger();
    LetEventsRun();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text.rfind("OK to overwrite: 'Artist : From the other'", 0), 0u)
        << messages[0].text;
    EXPECT_EQ(StoredField(state.catalogBaseName, key, kArtistOffset, kArtistSize), "Typed artist");
    EXPECT_EQ(window->Form().FieldText(kArtistField), "Typed artist");
}

TEST_F(CatalogCommandsTest, SaveAsGoesOnWithTheCopy) {
    InsertDisc(3, false);
    chosen = {(folder / "copy.st").string()};
    Item(Menu("&File"), "Save catalog &as...")->trigger();
    LetEventsRun();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, "cddat");
    EXPECT_EQ(state.catalogBaseName, (folder / "copy").string());
    EXPECT_EQ(window->windowTitle(), "Tunedex 2.0 - copy");
    EXPECT_TRUE(std::filesystem::exists(folder / "copy.nx"));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace tunedex::testing
