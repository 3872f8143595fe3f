// Categories, Codes, Change codes and the codes field's double click in the real window, with
// the real dispatch and catalog; each test acts in the modal dialogs once they are up.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/help/help_context.h"
#include "app/settings/settings_file.h"
#include "catalog/record/current_disc_actions.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class CatalogChangeCommandsTest : public CommandsFixture {
protected:
    void SetUp() override {
        state.settings.Category[0] = "Rock";
        state.settings.Category[1] = "Jazz";
        OpenWithDispatch();
        InsertDisc(3, false);
        // Not an edit field, where Ctrl+C copies.
        window->Form().Control(kCategoryList)->setFocus();
    }

    // The current disc saved with these codes and category "Rock".
    void SaveDisc(const std::string& codes) {
        state.currentDisc.artist = "Someone";
        state.currentDisc.codes = codes;
        state.currentDisc.category = "Rock";
        window->Form().ShowCategory("Rock");
        RecordContext context = session->Record();
        ASSERT_EQ(SaveCurrentRecord(context), 0);
    }

    // Runs `act` on the modal dialog that comes up next, once it is up: the command that opens
    // it may still be on its way when the event loop first comes round.
    void WhenUp(const std::function<void(QDialog&)>& act) {
        WaitForDialog(QApplication::activeModalWidget(), act, 1000);
    }
    void WaitForDialog(QWidget* previous, const std::function<void(QDialog&)>& act, int rounds) {
        QTimer::singleShot(0, [this, previous, act, rounds] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == previous) {
                if (rounds > 0) {
                    WaitForDialog(previous, act, rounds - 1);
                } else {
                    ADD_FAILURE() << "no dialog came up";
                }
                return;
            }
            captions.push_back(dialog->windowTitle());
            helps.push_back(HelpContext());
            act(*dialog);
        });
    }

    static void Click(QDialog& dialog, const char* name) {
        auto* widget = dialog.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    static void Choose(QDialog& dialog, const char* name, int index) {
        auto* combo = dialog.findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr) << name;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QComboBox* CategoryField() const {
        return qobject_cast<QComboBox*>(window->Form().Control(kCategoryList));
    }

    std::vector<QString> captions;
    std::vector<long> helps;
};

TEST_F(CatalogChangeCommandsTest, AddedCategoryReachesTheFieldAndTheSettingsFile) {
    WhenUp([&](QDialog& categories) {
        WhenUp([&](QDialog& newName) {
            QTest::keyClicks(newName.findChild<QLineEdit*>("edit1016"), "Blues");
            Click(newName, "button1");
        });
        Click(categories, "button1066");
        Click(categories, "button1");
    });
    Press(QKeySequence("Ctrl+C"));
    EXPECT_EQ(captions, (std::vector<QString>{"Categories", "Add new category"}));
    EXPECT_EQ(helps, (std::vector<long>{kHelpCategories, kHelpCategories}));
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_EQ(state.settings.Category[2], "Blues");
    EXPECT_EQ(CategoryField()->itemText(2), "Blues");
    EXPECT_EQ(LoadSettings(state.paths.settingsFile).Category[2], "Blues");
}

TEST_F(CatalogChangeCommandsTest, RenameRewritesTheDiscsRecordAndTheField) {
    SaveDisc("");
    WhenUp([&](QDialog& categories) {
        auto* list = categories.findChild<QListWidget*>("list1000");
        ASSERT_EQ(list->count(), 2);
        ASSERT_EQ(list->item(1)->text(), "Rock");  // sorted
        list->setCurrentRow(1);
        WhenUp([&](QDialog& edit) {
            auto* field = edit.findChild<QLineEdit*>("edit1077");
            EXPECT_EQ(field->text(), "Rock");
            field->setText("Metal");
            Click(edit, "button1");
        });
        Click(categories, "button1107");
        EXPECT_EQ(list->item(1)->text(), "Metal");
        Click(categories, "button1");
    });
    Press(QKeySequence("Ctrl+C"));
    EXPECT_EQ(captions, (std::vector<QString>{"Categories", "Edit category"}));
    EXPECT_EQ(CategoryField()->itemText(0), "Metal");
    EXPECT_EQ(CategoryField()->currentText(), "Metal");
    EXPECT_EQ(state.currentDisc.category, "Metal");
    EXPECT_FALSE(window->PollTimerActive());  // as the test left it
    session->LookUpCurrentDisc();
    EXPECT_EQ(state.currentDisc.category, "Metal");
    EXPECT_TRUE(messages.empty());
}

// Deleting the disc's own category and leaving the records as they are: the field still shows
// it, and the next save keeps it rather than whatever entry the list hands the selection to.
TEST_F(CatalogChangeCommandsTest, DeletingTheDiscsCategoryLeavingTheRecordsKeepsIt) {
    SaveDisc("");
    WhenUp([&](QDialog& categories) {
        auto* list = categories.findChild<QListWidget*>("list1000");
        list->setCurrentRow(1);  // "Rock", sorted behind "Jazz"
        WhenUp([&](QDialog& remove) {
            Click(remove, "radio1075");
            Click(remove, "button1");
        });
        Click(categories, "button1074");
        Click(categories, "button1");
    });
    Press(QKeySequence("Ctrl+C"));
    EXPECT_EQ(captions, (std::vector<QString>{"Categories", "Delete category"}));
    EXPECT_EQ(CategoryField()->count(), 1);
    EXPECT_EQ(CategoryField()->currentIndex(), -1);
    EXPECT_EQ(CategoryField()->placeholderText(), "Rock");
    EXPECT_EQ(state.currentDisc.category, "Rock");
    RecordContext context = session->Record();
    ASSERT_EQ(SaveCurrentRecord(context), 0);
    session->LookUpCurrentDisc();  // answered No: the record keeps its category
    EXPECT_EQ(state.currentDisc.category, "Rock");
    EXPECT_EQ(CategoryField()->placeholderText(), "Rock");
}

TEST_F(CatalogChangeCommandsTest, CodesNamesAreEditedAndChosenInTheCodesField) {
    WhenUp([&](QDialog& codes) {
        codes.findChild<QLineEdit*>("edit1017")->setText("Borrowed");
        Click(codes, "button1");
    });
    Press(QKeySequence("Ctrl+M"));
    EXPECT_EQ(captions.back(), "Edit codes");
    EXPECT_EQ(helps.back(), kHelpEditCodes);
    EXPECT_EQ(state.settings.Code[1], "Borrowed");

    state.currentDisc.recordModified = false;
    WhenUp([&](QDialog& select) {
        EXPECT_EQ(select.findChild<QComboBox*>("combo1086")->itemText(2), "B:Borrowed");
        Choose(select, "combo1087", 2);
        Click(select, "button1");
    });
    QTest::mouseDClick(window->Form().Control(kCodesField), Qt::LeftButton);
    LetEventsRun();
    EXPECT_EQ(captions.back(), "Select codes");
    EXPECT_EQ(helps.back(), kHelpSelectCodes);
    EXPECT_EQ(state.currentDisc.codes, "B");
    EXPECT_TRUE(state.currentDisc.recordModified);
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->Form().Control(kCodesField))->text(), "B");
}

TEST_F(CatalogChangeCommandsTest, ChangeCodesRewritesTheRecordsAndTheDiscsCodes) {
    SaveDisc("CA");
    WhenUp([&](QDialog& change) {
        EXPECT_FALSE(change.findChild<QPushButton*>("button1")->isEnabled());
        Choose(change, "combo1104", 0);
        Choose(change, "combo1105", 1);
        Click(change, "button1");
    });
    Press(QKeySequence("Ctrl+H"));
    EXPECT_EQ(captions, (std::vector<QString>{"Change codes"}));
    EXPECT_EQ(helps, (std::vector<long>{kHelpChangeCodes}));
    EXPECT_EQ(state.currentDisc.codes, "CB");
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->Form().Control(kCodesField))->text(), "CB");
    session->LookUpCurrentDisc();
    EXPECT_EQ(state.currentDisc.codes, "CB");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace tunedex::testing
