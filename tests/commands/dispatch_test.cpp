#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/commands/command_dispatch.h"
#include "app/commands/disc_image_command.h"
#include "catalog/record/record_fields_view.h"
#include "platform/mci/mci.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

constexpr const char* kNotAvailable = "This feature is not available in this version.";

class DispatchTest : public CommandsFixture {
protected:
    void SetUp() override { OpenWithDispatch(); }
    void Send(int command, CommandSource source = CommandSource::Window) {
        DispatchCommand(*window, state, command, source);
        LetEventsRun();
    }
};

TEST_F(DispatchTest, EscBringsTheTitleBarBackButNeverTakesItAway) {
    window->Control(kArtistField)->setFocus();
    Press(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(state.settings.titlebar, 0);
    Item(Menu("&Options"), "No Title Bar")->trigger();
    LetEventsRun();
    EXPECT_EQ(state.settings.titlebar, 1);
    EXPECT_FALSE(window->menuBar()->isVisible());
    Press(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(state.settings.titlebar, 0);
    EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST_F(DispatchTest, AnyCommandButATrackKeyCancelsThePendingTensEntry) {
    InsertDisc(15, false);
    state.player.tensEntry = 1;
    const bool lap = state.player.lapMode;
    Press(QKeySequence("Ctrl+L"));
    EXPECT_EQ(state.player.tensEntry, 0);
    EXPECT_NE(state.player.lapMode, lap);
    Send(kCmdTrackKeyPlusTen);
    EXPECT_EQ(state.player.tensEntry, 1);
    auto* firstTrack = static_cast<QLineEdit*>(window->Control(kFirstTrackNameField));
    firstTrack->setFocus();
    LetEventsRun();
    QTest::keyClick(firstTrack, Qt::Key_S);
    EXPECT_EQ(state.player.tensEntry, 0);
}

TEST_F(DispatchTest, TheFieldsNotificationsMarkTheRecordModified) {
    InsertDisc(3, false);
    ASSERT_FALSE(state.currentDisc.recordModified);
    auto* title = static_cast<QLineEdit*>(window->Control(kTitleField));
    title->setFocus();
    LetEventsRun();
    QTest::keyClicks(title, "Blue");
    EXPECT_TRUE(state.currentDisc.recordModified);
    EXPECT_EQ(state.currentDisc.title, "Blue");
}

struct LaterCase {
    const char* keys;
    int command;
};

void PrintTo(const LaterCase& c, std::ostream* os) {
    *os << c.keys;
}

class LaterFeatureTest : public DispatchTest, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(LaterFeatureTest, SaysTheFeatureIsNotInThisVersion) {
    InsertDisc(3, false);
    window->Control(kArtistField)->setFocus();
    Press(QKeySequence(QString::fromLatin1(GetParam().keys)));
    ASSERT_EQ(messages.size(), 1u) << GetParam().keys;
    EXPECT_EQ(messages[0].text, kNotAvailable);
    EXPECT_EQ(messages[0].owner, MessageOwner::MainWindow);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterFeatureTest,
                         ::testing::Values(LaterCase{"Ctrl+F10", 113}, LaterCase{"Ctrl+F9", 114},
                                           LaterCase{"Ctrl+V", 149}, LaterCase{"Ctrl+C", 146},
                                           LaterCase{"Ctrl+M", 148}, LaterCase{"Ctrl+H", 151},
                                           LaterCase{"Ctrl+D", 147}, LaterCase{"Ctrl+P", 144},
                                           LaterCase{"Ctrl+Shift+P", 145}, LaterCase{"Ctrl+O", 120},
                                           LaterCase{"Ctrl+R", 0}, LaterCase{"F10", 124}));

TEST_F(DispatchTest, ProgramWhilePlayingAsksToStopFirst) {
    InsertDisc(3, true, 1);
    window->Control(kArtistField)->setFocus();
    Press(QKeySequence(Qt::Key_F10));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You must stop the CD before creating a program!");
}

TEST_F(DispatchTest, TheAboutBoxNamesTheProgramAndClosesWithOk) {
    QStringList texts;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Tunedex");
        int icons = 0;
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            texts << label->text();
            if (!label->pixmap().isNull()) ++icons;
        }
        // The program's icon at the top left and the top right.
        EXPECT_EQ(icons, 2);
        EXPECT_GE(about->width(), QFontMetrics(about->font()).averageCharWidth() * 184 / 4);
        auto* ok = about->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        closed = true;
    });
    Item(Menu("&Help"), "&About...")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(texts.contains("Tunedex for Windows"));
    EXPECT_TRUE(texts.contains("Version 2.0"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DispatchTest, TheCodeSelectionShowsTheDiscsCodesAfterwards) {
    InsertDisc(3, false);
    state.currentDisc.codes = "AB";
    window->SetFieldText(kCodesField, "X");
    Send(kCmdSelectCodes);
    EXPECT_EQ(window->FieldText(kCodesField), "AB");
}

TEST_F(DispatchTest, ExitClosesTheWindow) {
    Send(kCmdExit);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DispatchTest, NumbersWithoutAnOperationDoNothing) {
    InsertDisc(3, false);
    const PlayerState before = state.player;
    for (const int command : {115, 117, 3000, 4999, 10002}) Send(command);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(state.player.lapMode, before.lapMode);
    EXPECT_EQ(state.player.repeat, before.repeat);
    EXPECT_EQ(state.settings.titlebar, 0);
}

class SaveKeyTest : public DispatchTest {
protected:
    void TypeArtist() {
        InsertDisc(3, false);
        auto* artist = static_cast<QLineEdit*>(window->Control(kArtistField));
        artist->setFocus();
        LetEventsRun();
        QTest::keyClicks(artist, "Miles Davis");
        ASSERT_TRUE(state.currentDisc.recordModified);
    }
};

TEST_F(SaveKeyTest, CtrlSSavesTheRecord) {
    TypeArtist();
    Press(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(state.currentDisc.recordModified);
}

TEST_F(SaveKeyTest, CtrlSThatCannotWriteTheCatalogSaysSo) {
    TypeArtist();
    state.catalogBaseName = (folder / "no-such-folder" / "cddat").string();
    Press(QKeySequence("Ctrl+S"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Cannot write file: " + state.catalogBaseName);
    EXPECT_EQ(messages.back().caption, "Error!");
    EXPECT_EQ(messages.back().flags & kMessageBoxButtonMask, MB_OK);
    EXPECT_TRUE(state.currentDisc.recordModified);
}

TEST_F(DispatchTest, ALoadedDiscImageIsTheDiscInTheDrive) {
    const auto image = WriteDiscImage(folder, "three", {{750}, {900}, {1200}});
    LoadDiscImageFile(image);
    EXPECT_TRUE(messages.empty());
    char reply[32] = {};
    ASSERT_EQ(mciSendString("status cdrom number of tracks", reply, sizeof reply), 0u);
    EXPECT_STREQ(reply, "3");
}

TEST_F(DispatchTest, ADiscImageThatCannotBeReadIsReported) {
    LoadDiscImageFile(folder / "missing.cue");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error!");
    EXPECT_EQ(messages[0].flags & kMessageBoxIconMask, MB_ICONSTOP);
    EXPECT_FALSE(messages[0].text.empty());
}

}  // namespace
}  // namespace tunedex::testing
