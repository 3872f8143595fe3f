#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>

#include "app/help/help_context.h"
#include "catalog/extra/extra_store.h"
#include "catalog/record/current_disc_actions.h"
#include "tests/catalog_record/stored_record.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class CatalogViewCommandTest : public CommandsFixture {
protected:
    void SetUp() override {
        OpenWithDispatch();
        InsertDisc(3, false);
    }
};

TEST_F(CatalogViewCommandTest, CtrlDSavesTheDiscInTheDriveThenListsTheCatalog) {
    auto* artist = qobject_cast<QLineEdit*>(window->Form().Control(kArtistField));
    ASSERT_NE(artist, nullptr);
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");
    QString caption;
    QString firstRow;
    long helpWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        helpWhileOpen = HelpContext();
        const auto* list = dialog->findChild<QAbstractItemView*>("list1000");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->model()->rowCount(), 1);
        firstRow = list->model()->index(0, 0).data().toString();
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(caption, "Edit/View records");
    EXPECT_EQ(helpWhileOpen, kHelpCatalogView);
    EXPECT_TRUE(firstRow.startsWith("Typed artist\t")) << firstRow.toStdString();
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_TRUE(messages.empty());
}

// A size kept from a larger screen is fitted to this one for the visit, and stays kept for the
// next: only the user's own resizing changes it.
TEST_F(CatalogViewCommandTest, ASizeFittedToTheScreenIsNotKeptAsTheUsersOwn) {
    state.settings.catalogViewWidth = 20000;
    state.settings.catalogViewHeight = 20000;
    int shownWidth = 0;
    QTimer::singleShot(0, [&shownWidth] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownWidth = dialog->width();
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_GT(shownWidth, 0);
    EXPECT_LT(shownWidth, 20000);
    EXPECT_EQ(state.settings.catalogViewWidth, 20000);
    EXPECT_EQ(state.settings.catalogViewHeight, 20000);
}

// Runs `script` in the modal dialog that the next event loop opens.
void InNextDialog(std::function<void(QDialog&)> script) {
    QTimer::singleShot(0, [script = std::move(script)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
    });
}

void Click(QDialog& dialog, int id) {
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("button%1").arg(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

void SelectRow(QDialog& view, int row) {
    auto* list = view.findChild<QAbstractItemView*>("list1000");
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->model()->index(row, 0));
}

class SharedRecordCommandTest : public CatalogViewCommandTest {
protected:
    // The disc in the drive stored as "Artist : Title".
    void StoreDisc() {
        TypeInto(kArtistField, "Artist");
        TypeInto(kTitleField, "Title");
        Press(QKeySequence(QStringLiteral("Ctrl+S")));
        ASSERT_EQ(StoredTitle(), "Title");
    }
    void TypeInto(int field, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(window->Form().Control(field));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The title of the disc's record as the catalog holds it; "(none)" without a record.
    std::string StoredTitle() {
        return StoredField(state.catalogBaseName, CurrentDiscKey(state.currentDisc), kTitleOffset,
                           kTitleSize);
    }
    // Opens the record of row 0 in the record editor and gives it the title `title`.
    static void EditTitle(QDialog& view, const char* title) {
        SelectRow(view, 0);
        InNextDialog([title](QDialog& editor) {
            auto* edit = editor.findChild<QLineEdit*>("edit1017");
            ASSERT_NE(edit, nullptr);
            edit->setText(title);
            Click(editor, 1);
        });
        Click(view, 1067);
    }
};

// The editor's title reaches the main window as soon as it is saved, so the next save, Eject
// or exit writes it, not the title the window showed before.
TEST_F(SharedRecordCommandTest, AnEditInTheViewIsWhatTheNextSaveWrites) {
    StoreDisc();
    std::string shownBehind;
    InNextDialog([&](QDialog& view) {
        EditTitle(view, "Title (edited)");
        shownBehind = window->Form().FieldText(kTitleField);
        Click(view, 1);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(shownBehind, "Title (edited)");
    EXPECT_EQ(window->Form().FieldText(kTitleField), "Title (edited)");
    EXPECT_FALSE(state.currentDisc.recordModified);
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(StoredTitle(), "Title (edited)");
}

// The record deleted in the view is not added again by the window's next save.
TEST_F(SharedRecordCommandTest, ARecordDeletedInTheViewStaysDeleted) {
    StoreDisc();
    messageAnswer = IDYES;
    InNextDialog([](QDialog& view) {
        SelectRow(view, 0);
        Click(view, 1043);
        Click(view, 1);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(window->Form().FieldText(kArtistField), "");
    RecordContext record = session->Record();
    EXPECT_EQ(OfferToSaveChanges(record), 0);  // what Eject does with AutoSave
    EXPECT_EQ(StoredTitle(), "(none)");
}

// Deleting the chosen row moves the list's selection while the view still holds the catalog
// open: neither the cover beside the list nor the main window may open it then.
TEST_F(SharedRecordCommandTest, DeletingTheChosenRowAsksOnlyTheQuestion) {
    InsertDisc(4, false);
    TypeInto(kArtistField, "Zed");
    Press(QKeySequence(QStringLiteral("Ctrl+S")));
    InsertDisc(3, false);
    StoreDisc();
    messages.clear();
    messageAnswer = IDYES;
    int rowsLeft = -1;
    InNextDialog([&rowsLeft](QDialog& view) {
        SelectRow(view, 0);
        Click(view, 1043);
        rowsLeft = view.findChild<QAbstractItemView*>("list1000")->model()->rowCount();
        Click(view, 1);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(rowsLeft, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("OK to delete", 0), 0u) << messages[0].text;
    EXPECT_EQ(StoredTitle(), "(none)");
    EXPECT_EQ(window->Form().FieldText(kArtistField), "");
}

struct UnsavedCase {
    const char* name;
    int answer;        // to "Would you like to save the changes...?"
    bool viewOpens;
    std::string shownAfter;   // the main window's title after the view closed
    std::string storedAfter;
};

void PrintTo(const UnsavedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsavedWhenTheViewOpens : public SharedRecordCommandTest,
                                public ::testing::WithParamInterface<UnsavedCase> {};

// Without AutoSave typed changes are offered first; Cancel keeps them and opens no view, so
// nothing the view writes can meet them later.
TEST_P(UnsavedWhenTheViewOpens, AreOfferedFirst) {
    state.settings.AutoSave = 0;
    StoreDisc();
    TypeInto(kTitleField, "Typed");
    messageAnswer = GetParam().answer;
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        opened = true;
        Click(*dialog, 1);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Would you like to save the changes", 0), 0u)
        << messages[0].text;
    EXPECT_EQ(opened, GetParam().viewOpens);
    EXPECT_EQ(window->Form().FieldText(kTitleField), GetParam().shownAfter);
    EXPECT_EQ(StoredTitle(), GetParam().storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedWhenTheViewOpens,
                         ::testing::Values(UnsavedCase{"Yes", IDYES, true, "Typed", "Typed"},
                                           UnsavedCase{"No", IDNO, true, "Title", "Title"},
                                           UnsavedCase{"Cancel", IDCANCEL, false, "Typed", "Title"}),
                         [](const auto& test) { return std::string(test.param.name); });

struct ExtrasDateCase {
    const char* name;
    const char* typedDate;
    bool dialogOpens;
    std::string storedCatalogNumber;
};

void PrintTo(const ExtrasDateCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtrasSavedWithTheRecord : public SharedRecordCommandTest,
                                 public ::testing::WithParamInterface<ExtrasDateCase> {};

// "More about the disc" is saved with the record: a purchase date the record's save would
// refuse is told before the dialog opens, not after the user's typing there is let go.
TEST_P(ExtrasSavedWithTheRecord, ADateTheSaveRefusesIsToldFirst) {
    StoreDisc();
    TypeInto(kPurchaseDateField, GetParam().typedDate);
    messages.clear();
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        opened = true;
        dialog->findChild<QLineEdit*>("edit3503")->setText("CAT-42");
        Click(*dialog, 1);
    });
    Item(Menu("&Edit"), "&More about the disc...")->trigger();
    LetEventsRun();
    EXPECT_EQ(opened, GetParam().dialogOpens);
    EXPECT_EQ(ReadDiscExtras(state.catalogBaseName, CurrentDiscKey(state.currentDisc)).catalogNumber,
              GetParam().storedCatalogNumber);
    EXPECT_EQ(messages.size(), GetParam().dialogOpens ? 0u : 1u);
    EXPECT_EQ(window->Form().FieldText(kPurchaseDateField), GetParam().typedDate);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ExtrasSavedWithTheRecord,
    ::testing::Values(ExtrasDateCase{"Readable", "03/17/1995", true, "CAT-42"},
                      ExtrasDateCase{"Unreadable", "13/45/abcd", false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tunedex::testing
