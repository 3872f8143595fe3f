/*
 * Follows help requests from key, menu and button through the real dispatch to the help window,
 * and checks the pages themselves. A dialog sets its topic for as long as it exists, so the same
 * F1 opens the dialog's page there and topic 1 in the main window. The last test records the
 * commands instead of running them, to count how often one key press asks for help. Only the link
 * test needs no window: it reads the pages straight from the resources.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "app/commands/dialog_help_button.h"
#include "app/help/help_context.h"
#include "app/help/help_window.h"
#include "catalog/record/record_fields_view.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

// A closed help window can still be among the top-level widgets, so hidden ones are passed over;
// nullptr means none is showing.
HelpWindow* OpenHelpWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(widget); help && help->isVisible()) return help;
    }
    return nullptr;
}

// A dialog as the program's dialogs are: it sets its help topic while open and sends the
// help command from its "&Help" button.
class TopicDialog : public QDialog {
public:
    // The dialog owns the layout and both widgets as its Qt children, so the public pointers are
    // valid as long as it lives.
    TopicDialog(QWidget* owner, long topic) : QDialog(owner), context_(topic) {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        help = new QPushButton("&Help", this);
        layout->addWidget(field);
        layout->addWidget(help);
    }
    QLineEdit* field;
    QPushButton* help;

private:
    // Set in the constructor and put back in the destructor, so the topic holds even while the
    // dialog is not shown.
    ScopedHelpContext context_;
};

class HelpTest : public CommandsFixture {
protected:
    void SetUp() override { OpenWithDispatch(); }
};

TEST_F(HelpTest, F1InTheMainWindowOpensTopicOne) {
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(Qt::Key_F1));
    HelpWindow* help = OpenHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->topic(), 1);
    EXPECT_EQ(help->pageTitle(), "The Tunedex window");
    EXPECT_TRUE(help->pageText().contains("front panel"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpTest, F1InTheOptionsDialogOpensTopicThree) {
    TopicDialog options(window.get(), kHelpOptions);
    options.show();
    options.activateWindow();
    options.field->setFocus();
    LetEventsRun();
    // Sent to the field, not the dialog, so the key has to find its way up from a child.
    QTest::keyClick(options.field, Qt::Key_F1);
    LetEventsRun();
    HelpWindow* help = OpenHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->topic(), 3);
    EXPECT_EQ(help->pageTitle(), "Options");
    EXPECT_EQ(help->windowTitle(), "Tunedex help - Options");
    EXPECT_TRUE(help->pageText().contains("FF/REW-interval"));
    // The help window belongs to the dialog, so it is usable while the dialog is modal.
    EXPECT_EQ(help->parentWidget(), &options);
}

TEST_F(HelpTest, F1WithTheFileMenuOpenHasNoTopic) {
    QMenu* file = Menu("&File");
    file->popup(window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::keyClick(file, Qt::Key_F1);
    LetEventsRun();
    // Closed before the checks, so a failed ASSERT leaves no popup open for later tests.
    file->close();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Sorry, no help available for this topic.");
    EXPECT_EQ(messages[0].caption, "Tunedex 2.0");
    EXPECT_EQ(messages[0].flags & kMessageBoxIconMask, MB_ICONSTOP);
    EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST_F(HelpTest, ADialogsHelpButtonOpensItsTopic) {
    TopicDialog volume(window.get(), kHelpVolume);
    // The window is the receiver object, so Qt drops the connection if the window goes first.
    QObject::connect(volume.help, &QPushButton::clicked, window.get(), HelpRequest(*window));
    volume.show();
    LetEventsRun();
    QTest::mouseClick(volume.help, Qt::LeftButton);
    LetEventsRun();
    HelpWindow* help = OpenHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->topic(), 14);
    EXPECT_EQ(help->pageTitle(), "Set volume");
}

TEST_F(HelpTest, F1InTheExportDialogOpensItsPage) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Export catalog");
        QTest::keyClick(dialog, Qt::Key_F1);
        LetEventsRun();
        HelpWindow* help = OpenHelpWindow();
        // A check that goes on rather than an ASSERT: returning here would skip reject below and
        // leave the dialog's event loop running.
        EXPECT_NE(help, nullptr);
        if (help != nullptr) {
            EXPECT_EQ(help->pageTitle(), "Export catalog");
        }
        dialog->reject();
        shown = true;
    });
    Item(Menu("&File"), "Expor&t catalog...")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpTest, EscAndCtrlWCloseTheHelpWindow) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        Item(Menu("&Help"), "&Help\tF1")->trigger();
        HelpWindow* help = OpenHelpWindow();
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        LetEventsRun();
        // The key goes where a user's would, to whatever has the focus once the help window is
        // active, or to that window itself if nothing has.
        QTest::keySequence(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                  : help,
                           keys);
        LetEventsRun();
        EXPECT_EQ(OpenHelpWindow(), nullptr);
    }
}

TEST_F(HelpTest, TheHelpMenuItemOpensTopicOneAndReusesTheWindow) {
    Item(Menu("&Help"), "&Help\tF1")->trigger();
    HelpWindow* first = OpenHelpWindow();
    ASSERT_NE(first, nullptr);
    // Moves the window off topic 1, so that the second request has to reuse it and also lead back
    // to topic 1.
    first->ShowTopic(9);
    Item(Menu("&Help"), "&Help\tF1")->trigger();
    EXPECT_EQ(OpenHelpWindow(), first);
    EXPECT_EQ(first->topic(), 1);
}

TEST_F(HelpTest, EveryTopicHasAPageWithTitleAndText) {
    HelpWindow help(window.get());
    for (long topic = 1; topic <= kHelpTopicCount; ++topic) {
        help.ShowTopic(topic);
        EXPECT_FALSE(help.pageTitle().isEmpty()) << topic;
        EXPECT_GT(help.pageText().size(), 200) << topic;
    }
    // One past the last topic, 18 + 1 = 19, shows a text that says so instead of an empty page.
    help.ShowTopic(kHelpTopicCount + 1);
    EXPECT_TRUE(help.pageText().contains("no topic 19"));
}

TEST(HelpPagesTest, EveryLinkLeadsToAPageOfTheHelp) {
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    QStringList pages{QStringLiteral(":/help/contents.html")};
    for (long topic = 1; topic <= kHelpTopicCount; ++topic) pages << HelpTopicPath(topic);
    for (const QString& page : pages) {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        int links = 0;
        for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
            ++links;
            // Links are reduced to the part below the help folder, so qrc:/help/contents.html is
            // looked up as :/help/contents.html. A link without the prefix is taken as relative to
            // that same folder, and a link out of the help would fail here.
            const QString target = m.captured(1).remove(QStringLiteral("qrc:/help/"));
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target))
                << page.toStdString() << " links to " << target.toStdString();
        }
        // A page without links would pass the loop above with nothing checked and leave its reader
        // stranded.
        EXPECT_GT(links, 0) << page.toStdString() << " leads nowhere";
    }
}

// What reaches the dispatch for F1, counted: a key passed up from a field to its dialog must
// still ask for help once.
TEST_F(CommandsFixture, F1AsksForHelpOnceWhereverItIsPressed) {
    OpenRecordingCommands();
    window->Form().Control(kTitleField)->setFocus();
    Press(QKeySequence(Qt::Key_F1));
    // Comparing the whole list catches a repeated request as well as a wrong one. In the main
    // window F1 arrives as an accelerator; from a dialog it arrives as a window command with its
    // own number.
    EXPECT_EQ(received,
              (std::vector<ReceivedCommand>{{kCmdHelpForMainWindow, CommandSource::Accelerator}}));

    received.clear();
    TopicDialog dialog(window.get(), kHelpCategories);
    dialog.show();
    dialog.field->setFocus();
    LetEventsRun();
    QTest::keyClick(dialog.field, Qt::Key_F1);
    LetEventsRun();
    EXPECT_EQ(received, (std::vector<ReceivedCommand>{{kCmdHelpForDialog, CommandSource::Window}}));

    // With a drop-down list of the dialog open the key goes to the list's own window.
    received.clear();
    auto* list = new QComboBox(&dialog);
    list->addItems({"Jazz", "Rock"});
    dialog.layout()->addWidget(list);
    list->showPopup();
    QWidget* dropDown = QApplication::activePopupWidget();
    ASSERT_NE(dropDown, nullptr);
    QTest::keyClick(dropDown, Qt::Key_F1);
    LetEventsRun();
    list->hidePopup();
    EXPECT_EQ(received, (std::vector<ReceivedCommand>{{kCmdHelpForDialog, CommandSource::Window}}));
}

}  // namespace
}  // namespace tunedex::testing
