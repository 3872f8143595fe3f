#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/commands/disc_image_command.h"
#include "app/help/help_context.h"
#include "catalog/record/record_fields_view.h"
#include "platform/file_dialog.h"
#include "platform/mci/disc_time.h"
#include "platform/mci/mci.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"
#include "player/status_poll.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class DispatchTest : public CommandsFixture {
protected:
    void SetUp() override { OpenWithDispatch(); }
    void Send(int command, CommandSource source = CommandSource::Window) {
        commands->Issue(command, source);
        LetEventsRun();
    }
};

TEST_F(DispatchTest, EscBringsTheTitleBarBackButNeverTakesItAway) {
    window->Form().Control(kArtistField)->setFocus();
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
    auto* firstTrack = static_cast<QLineEdit*>(window->Form().Control(kFirstTrackNameField));
    firstTrack->setFocus();
    LetEventsRun();
    QTest::keyClick(firstTrack, Qt::Key_S);
    EXPECT_EQ(state.player.tensEntry, 0);
}

TEST_F(DispatchTest, TheFieldsNotificationsMarkTheRecordModified) {
    InsertDisc(3, false);
    ASSERT_FALSE(state.currentDisc.recordModified);
    auto* title = static_cast<QLineEdit*>(window->Form().Control(kTitleField));
    title->setFocus();
    LetEventsRun();
    QTest::keyClicks(title, "Blue");
    EXPECT_TRUE(state.currentDisc.recordModified);
    EXPECT_EQ(state.currentDisc.title, "Blue");
}

TEST_F(DispatchTest, ProgramWhenStoppedOpensTheProgramDialog) {
    InsertDisc(3, false);
    window->Form().Control(kArtistField)->setFocus();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Program");
        EXPECT_EQ(HelpContext(), kHelpProgram);
        const auto* tracks = dialog->findChild<QListWidget*>("list1001");
        ASSERT_NE(tracks, nullptr);
        EXPECT_EQ(tracks->count(), 3);
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1004"), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
        shown = true;
    });
    Press(QKeySequence(Qt::Key_F10));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_TRUE(state.player.programMode);
    EXPECT_EQ(state.player.playOrder[0], 1);
    EXPECT_EQ(state.player.playOrder[2], 3);
    EXPECT_EQ(state.player.playOrder[3], 0);
}

TEST_F(DispatchTest, PrintSelectedRecordsOpensTheSelectionDialogAndCancelPrintsNothing) {
    InsertDisc(3, false);
    window->Form().Control(kArtistField)->setFocus();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Print selected records");
        EXPECT_EQ(HelpContext(), kHelpPrintSelection);
        const auto* codes = dialog->findChild<QComboBox*>("combo1096");
        ASSERT_NE(codes, nullptr);
        EXPECT_EQ(codes->count(), 27);
        QTest::mouseClick(dialog->findChild<QPushButton*>("button2"), Qt::LeftButton);
        shown = true;
    });
    Press(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DispatchTest, ProgramWhilePlayingAsksToStopFirst) {
    InsertDisc(3, true, 1);
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(Qt::Key_F10));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You must stop the CD before creating a program!");
}

// During the intro Insert, typed in a field too, and F10 mark the track being introduced.
TEST_F(DispatchTest, InsertAndProgramMarkTheIntrosTrack) {
    InsertDisc(3, false);
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(Qt::Key_Insert));  // no intro: nothing
    EXPECT_TRUE(state.player.introMarks.empty());
    Press(QKeySequence(QStringLiteral("Ctrl+I")));
    ASSERT_TRUE(state.player.intro);
    Press(QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(state.player.introMarks, std::vector<std::int16_t>{1});
    Press(QKeySequence(Qt::Key_F10));
    EXPECT_TRUE(state.player.introMarks.empty());
    EXPECT_TRUE(messages.empty());
}

// Ctrl+R reaches the Record command, which first wants to know what it records.
TEST_F(DispatchTest, RecordAsksForArtistAndTitleFirstAndRefusesWhilePlaying) {
    InsertDisc(3, false);
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(QStringLiteral("Ctrl+R")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please specify artist and title first!");
    EXPECT_EQ(messages[0].caption, "Tunedex 2.0");
    EXPECT_EQ(messages[0].owner, MessageOwner::MainWindow);
    InsertDisc(3, true, 1);
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(QStringLiteral("Ctrl+R")));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Can't record while CD is playing.");
}

TEST_F(DispatchTest, TheAboutBoxNamesTheProgramAndClosesWithOk) {
    QStringList texts;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Tunedex");
        EXPECT_EQ(HelpContext(), kHelpMainWindow);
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
    EXPECT_TRUE(texts.contains("Tunedex"));
    EXPECT_TRUE(texts.contains("Version 2.0"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DispatchTest, TheCodeSelectionShowsTheDiscsCodesAfterwards) {
    InsertDisc(3, false);
    state.currentDisc.codes = "AB";
    window->Form().SetFieldText(kCodesField, "X");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        shown = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>("button2"), Qt::LeftButton);
    });
    Send(kCmdSelectCodes);
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->Form().FieldText(kCodesField), "AB");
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

// The player's commands through the real dispatch, on a disc image in a drive whose clock
// moves only when the test says: playing track 2, 5 s in, each command must do its own work.
struct PlayerCommandCase {
    const char* what;
    int command;
    bool pausedFirst;
    std::optional<int> track;  // where the drive plays 1 s after the command, if it plays
    int msIntoTrack;
    std::function<bool(const AppState&)> holds;
};

void PrintTo(const PlayerCommandCase& c, std::ostream* os) {
    *os << c.what;
}

class PlayerCommandTest : public DispatchTest,
                          public ::testing::WithParamInterface<PlayerCommandCase> {
protected:
    void SetUp() override {
        state.catalogOnly = false;
        DispatchTest::SetUp();
        const testing::TrackSpec twentySeconds{20 * kFramesPerSecond};
        const auto image =
            WriteDiscImage(folder, "routes", {twentySeconds, twentySeconds, twentySeconds});
        std::string error;
        ASSERT_TRUE(device_.InsertImage(image, &error)) << error;
        Poll();
        ASSERT_TRUE(state.toc.loaded);
        Send(5002);
        device_.Advance(std::chrono::seconds(5));
        Poll();
        ASSERT_TRUE(state.player.active);
        messages.clear();
    }
    // The device goes after the window, which closes it.
    ~PlayerCommandTest() override { window.reset(); }

    void Poll() {
        PlayerContext context = session->Player();
        PollCdStatus(context);
    }
    int Position() {
        char reply[32] = {};
        EXPECT_EQ(mciSendString("status cdrom position", reply, sizeof reply), 0u);
        return std::atoi(reply);
    }

    testing::ManualMciDevice device_;
};

TEST_P(PlayerCommandTest, DoesItsOwnWork) {
    const PlayerCommandCase& c = GetParam();
    if (c.pausedFirst) Send(kCmdPause);
    Send(c.command);
    device_.Advance(std::chrono::seconds(1));
    Poll();
    if (c.track) {
        EXPECT_NEAR(Position(), state.toc.trackStartMs[*c.track] + c.msIntoTrack, 30) << c.what;
    }
    EXPECT_TRUE(c.holds(state)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlayerCommand, PlayerCommandTest,
    ::testing::Values(
        PlayerCommandCase{"106 Play resumes a pause", 106, true, 2, 6000,
                          [](const AppState& s) { return !s.player.paused; }},
        PlayerCommandCase{"107 Pause holds the position", 107, false, 2, 5000,
                          [](const AppState& s) { return s.player.paused; }},
        PlayerCommandCase{"108 Stop", 108, false, std::nullopt, 0,
                          [](const AppState& s) { return !s.player.active && s.toc.loaded; }},
        PlayerCommandCase{"109 Next track", 109, false, 3, 1000,
                          [](const AppState& s) { return s.player.active; }},
        PlayerCommandCase{"110 Previous restarts the track", 110, false, 2, 1000,
                          [](const AppState& s) { return s.player.active; }},
        PlayerCommandCase{"111 Fast forward by 5 s", 111, false, 2, 11000,
                          [](const AppState& s) { return s.player.active; }},
        PlayerCommandCase{"112 Rewind by 5 s", 112, false, 2, 1000,
                          [](const AppState& s) { return s.player.active; }},
        PlayerCommandCase{
            "123 Shuffle", 123, false, std::nullopt, 0,
            [](const AppState& s) { return s.player.listMode && !s.player.programMode; }},
        PlayerCommandCase{"125 Repeat", 125, false, 2, 6000,
                          [](const AppState& s) { return s.player.repeat; }},
        PlayerCommandCase{"132 Eject", 132, false, std::nullopt, 0,
                          [](const AppState& s) { return !s.toc.loaded; }},
        PlayerCommandCase{"133 Lap/Remain", 133, false, 2, 6000,
                          [](const AppState& s) { return !s.player.lapMode; }},
        PlayerCommandCase{"141 Intro starts at track 1", 141, false, 1, 1000,
                          [](const AppState& s) { return s.player.intro; }},
        PlayerCommandCase{"5001 track key", 5001, false, 1, 1000, [](const AppState& s) {
                              return !s.player.intro && !s.player.listMode;
                          }}));

class SaveKeyTest : public DispatchTest {
protected:
    void TypeArtist() {
        InsertDisc(3, false);
        auto* artist = static_cast<QLineEdit*>(window->Form().Control(kArtistField));
        artist->setFocus();
        LetEventsRun();
        QTest::keyClicks(artist, "Miles Davis");
        ASSERT_TRUE(state.currentDisc.recordModified);
    }
};

TEST_F(SaveKeyTest, CtrlSSavesTheRecord) {
    TypeArtist();
    const QString caption = window->windowTitle();
    Press(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(state.currentDisc.recordModified);
    // The save is told for a moment after the caption, which the next look-up puts back.
    EXPECT_EQ(window->windowTitle(), caption + " - record saved");
    session->LookUpCurrentDisc();
    EXPECT_EQ(window->windowTitle(), caption);
}

TEST_F(SaveKeyTest, CtrlSWithoutAnArtistSavesNothingAndSaysSo) {
    InsertDisc(3, false);
    const QString caption = window->windowTitle();
    Press(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->windowTitle(), caption + " - nothing saved: the disc has no artist");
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
    EXPECT_FALSE(window->windowTitle().contains("saved"));
}

TEST_F(DispatchTest, ALoadedDiscImageIsTheDiscInTheDrive) {
    const auto image = WriteDiscImage(folder, "three", {{750}, {900}, {1200}});
    LoadDiscImageFile(image);
    EXPECT_TRUE(messages.empty());
    char reply[32] = {};
    ASSERT_EQ(mciSendString("status cdrom number of tracks", reply, sizeof reply), 0u);
    EXPECT_STREQ(reply, "3");
}

// The file dialog starts in the folder the last image came from, and where it likes once that
// folder is gone.
TEST_F(DispatchTest, LoadDiscImageStartsInTheFolderOfTheLastImage) {
    const std::filesystem::path images = folder / "images";
    std::filesystem::create_directories(images);
    const auto image = WriteDiscImage(images, "three", {{750}, {900}, {1200}});
    std::vector<std::string> startedIn;
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
        startedIn.push_back(request.folder);
        return std::vector<std::string>{image.string()};
    });
    Send(kCmdLoadDiscImage);
    Send(kCmdLoadDiscImage);
    std::filesystem::remove_all(images);
    Send(kCmdLoadDiscImage);
    SetFileDialogHandler(previous);
    EXPECT_EQ(startedIn, (std::vector<std::string>{"", images.string(), ""}));
    EXPECT_EQ(state.settings.discImageFolder, images.string());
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
