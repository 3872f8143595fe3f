// The desktop's media controls, played by a D-Bus client over the session bus the test script
// starts: every control goes through the window's dispatch and the player really moves.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "app/mpris/mpris_service.h"
#include "catalog/record/sounds_folder.h"
#include "platform/wave_in/wave_in.h"
#include "platform/mci/disc_time.h"
#include "platform/mci/mci.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"
#include "player/status_poll.h"
#include "tests/commands/commands_fixture.h"
#include "tests/catalog_record/stored_record.h"
#include "tests/desktop/bus_client.h"
#include "tests/recording/wave_file_check.h"

namespace tunedex::testing {
namespace {

constexpr int kTrackSeconds = 30;
constexpr int kFrameMs = 14;  // one disc frame, rounded up

class MprisBusTest : public CommandsFixture {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (scripts/test.sh starts one)";
        state.catalogOnly = false;
        OpenWithDispatch();
        const TrackSpec track{kTrackSeconds * kFramesPerSecond};
        std::string error;
        ASSERT_TRUE(
            device_.InsertImage(WriteDiscImage(folder, "bus", {track, track, track}), &error))
            << error;
        service_ = MprisService::Start(*window, state, *commands, *session);
        ASSERT_NE(service_, nullptr);
        client_ = std::make_unique<MprisBusClient>(service_->BusName());
        ASSERT_TRUE(client_->Connected());
        Poll();
        ASSERT_TRUE(state.toc.loaded);
        state.currentDisc.artist = "Bj\xF6rk";  // Windows-1252, as the catalog keeps it
    }
    // The device goes after the window, which closes it.
    ~MprisBusTest() override {
        client_.reset();
        window.reset();
    }

    // One tick of timer 1 after `seconds` of play.
    void Poll(int seconds = 0) {
        device_.Advance(std::chrono::seconds(seconds));
        PlayerContext context = session->Player();
        PollCdStatus(context);
    }
    void Call(const char* method, const QVariantList& arguments = {}) {
        ASSERT_TRUE(client_->Call(method, arguments)) << method;
        LetEventsRun();
    }
    QString Status() { return client_->Property("PlaybackStatus").toString(); }
    bool Can(const char* name) { return client_->Property(name).toBool(); }
    int PositionMs() { return static_cast<int>(client_->Property("Position").toLongLong() / 1000); }
    int TrackNumber() { return client_->Metadata().value("xesam:trackNumber").toInt(); }
    QString TrackId() {
        return client_->Metadata().value("mpris:trackid").value<QDBusObjectPath>().path();
    }

    ManualMciDevice device_;
    MprisService* service_ = nullptr;  // owned by the window
    std::unique_ptr<MprisBusClient> client_;
};

TEST_F(MprisBusTest, TheInterfacesNameThePlayerAndItsDisc) {
    EXPECT_TRUE(service_->BusName().startsWith("org.mpris.MediaPlayer2.tunedex"));
    const QString root = QStringLiteral("org.mpris.MediaPlayer2");
    EXPECT_EQ(client_->Property("Identity", root).toString(), "Tunedex");
    EXPECT_EQ(client_->Property("DesktopEntry", root).toString(), "org.tunedex.Tunedex");
    EXPECT_TRUE(client_->Property("CanQuit", root).toBool());
    EXPECT_TRUE(client_->Property("CanRaise", root).toBool());

    EXPECT_EQ(Status(), "Stopped");
    const QVariantMap metadata = client_->Metadata();
    EXPECT_EQ(metadata.value("xesam:trackNumber").toInt(), 1);
    EXPECT_NEAR(static_cast<int>(metadata.value("mpris:length").toLongLong() / 1000),
                kTrackSeconds * 1000, kFrameMs);
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Bj\u00f6rk"});
    EXPECT_EQ(TrackId().toStdString(), MprisTrackId(state.toc, 1));
    EXPECT_TRUE(Can("CanPlay"));
    EXPECT_FALSE(Can("CanPause"));
    EXPECT_FALSE(Can("CanSeek"));
}

TEST_F(MprisBusTest, PlayPauseNextAndSeekMoveThePlayer) {
    Call("Play");
    Poll(2);
    EXPECT_TRUE(state.player.active);
    EXPECT_EQ(client_->WaitForChange("PlaybackStatus").value("PlaybackStatus"), "Playing");
    EXPECT_EQ(Status(), "Playing");
    EXPECT_TRUE(Can("CanPause"));
    EXPECT_NEAR(PositionMs(), 2000, kFrameMs);

    client_->changes.clear();
    Call("Pause");
    EXPECT_TRUE(state.player.paused);
    EXPECT_EQ(client_->WaitForChange("PlaybackStatus").value("PlaybackStatus"), "Paused");
    Poll(3);  // a pause holds the position
    EXPECT_NEAR(PositionMs(), 2000, kFrameMs);
    Call("PlayPause");
    EXPECT_FALSE(state.player.paused);
    EXPECT_EQ(Status(), "Playing");

    client_->changes.clear();
    Call("Next");
    Poll(1);
    EXPECT_EQ(state.player.currentTrack, 2);
    const QVariantMap change = client_->WaitForChange("Metadata");
    const QVariantMap metadata = qdbus_cast<QVariantMap>(change.value("Metadata"));
    EXPECT_EQ(metadata.value("xesam:trackNumber").toInt(), 2);
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path().toStdString(),
              MprisTrackId(state.toc, 2));
    // Track 1 lies behind now, which the menu knows from the next tick on.
    EXPECT_TRUE(client_->WaitForChange("CanGoPrevious").value("CanGoPrevious").toBool());

    // The wind step is 5 s: 10 s forward are two steps, and Seeked tells where play went.
    Call("Seek", {QVariant::fromValue(qlonglong{10000000})});
    EXPECT_NEAR(PositionMs(), 11000, kFrameMs);
    ASSERT_EQ(client_->seeks.size(), 1u);
    EXPECT_NEAR(static_cast<int>(client_->seeks[0] / 1000), 11000, kFrameMs);
    // Back to 2 s into the track, as the frames allow.
    Call("SetPosition", {QVariant::fromValue(QDBusObjectPath(TrackId())),
                         QVariant::fromValue(qlonglong{2000000})});
    EXPECT_NEAR(PositionMs(), 2000, kFrameMs);
    // Another track's id is refused, as the interface asks.
    Call("SetPosition",
         {QVariant::fromValue(QDBusObjectPath(QString::fromStdString(MprisTrackId(state.toc, 3)))),
          QVariant::fromValue(qlonglong{20000000})});
    EXPECT_NEAR(PositionMs(), 2000, kFrameMs);

    Call("Previous");
    Poll(1);
    EXPECT_EQ(TrackNumber(), 1);
    client_->changes.clear();
    Call("Stop");
    Poll(1);
    EXPECT_FALSE(state.player.active);
    EXPECT_EQ(client_->WaitForChange("PlaybackStatus").value("PlaybackStatus"), "Stopped");
}

// Seek moves by the offset given, not by wind steps; past the track's end it is Next.
TEST_F(MprisBusTest, SeeksMoveByTheirOffset) {
    Call("Play");
    Poll(4);
    const struct {
        qlonglong offsetUs;
        int positionMs;
        int track;
    } seeks[] = {
        {3000000, 7000, 1}, {-2000000, 5000, 1}, {250000, 5250, 1},
        {-60000000, 0, 1},  {31000000, 0, 2},
    };
    for (const auto& seek : seeks) {
        Call("Seek", {QVariant::fromValue(seek.offsetUs)});
        EXPECT_NEAR(PositionMs(), seek.positionMs, kFrameMs) << seek.offsetUs;
        EXPECT_EQ(TrackNumber(), seek.track) << seek.offsetUs;
    }
}

// As the interface has it: Next and Previous leave a paused player paused, and a stopped one
// stopped.
TEST_F(MprisBusTest, NextAndPreviousKeepAPauseAndAStop) {
    EXPECT_FALSE(Can("CanGoNext"));
    Call("Next");
    Poll(1);
    EXPECT_FALSE(state.player.active);
    EXPECT_EQ(Status(), "Stopped");

    Call("Play");
    Poll(kTrackSeconds + 5);
    Call("Pause");
    Call("Previous");  // 5 s into track 2: back to its start
    Poll(2);
    EXPECT_EQ(Status(), "Paused");
    EXPECT_EQ(TrackNumber(), 2);
    EXPECT_NEAR(PositionMs(), 0, kFrameMs);
    Call("Play");
    Poll(2);
    Call("Pause");
    Call("Next");
    Poll(2);
    EXPECT_EQ(Status(), "Paused");
    EXPECT_EQ(TrackNumber(), 3);
    EXPECT_NEAR(PositionMs(), 0, kFrameMs);
}

// The panel is redrawn once a second; the controls hear of the next track as the drive gets
// there, and their position never runs past the track they name.
TEST_F(MprisBusTest, TheNewTrackIsToldBeforeThePositionPassesTheOldOnesEnd) {
    Call("Play");
    Poll(kTrackSeconds - 1);
    ASSERT_EQ(TrackNumber(), 1);
    device_.Advance(std::chrono::milliseconds(1500));  // no tick: the panel still shows track 1
    EXPECT_EQ(TrackNumber(), 2);
    EXPECT_NEAR(PositionMs(), 500, kFrameMs);
}

TEST_F(MprisBusTest, VolumeLoopAndShuffleAreThePlayersOwn) {
    SetCdAudioVolume(0x8000FFFF);
    EXPECT_DOUBLE_EQ(client_->Property("Volume").toDouble(), 1.0);
    ASSERT_TRUE(client_->SetProperty("Volume", 1.0));  // the balance stays
    LetEventsRun();
    EXPECT_EQ(CdAudioVolume(), 0x8000FFFFu);
    client_->changes.clear();
    ASSERT_TRUE(client_->SetProperty("Volume", 0.5));
    LetEventsRun();
    EXPECT_EQ(CdAudioVolume(), 0x40008000u);
    EXPECT_EQ(state.settings.VolumeCDLeft, 0x8000);
    EXPECT_EQ(state.settings.VolumeCDRight, 0x4000);
    EXPECT_NEAR(client_->WaitForChange("Volume").value("Volume").toDouble(), 0.5, 1e-4);

    EXPECT_EQ(client_->Property("LoopStatus").toString(), "None");
    ASSERT_TRUE(client_->SetProperty("LoopStatus", QStringLiteral("Playlist")));
    LetEventsRun();
    EXPECT_TRUE(state.player.repeat);
    EXPECT_EQ(client_->WaitForChange("LoopStatus").value("LoopStatus").toString(), "Playlist");
    ASSERT_TRUE(client_->SetProperty("LoopStatus", QStringLiteral("Track")));  // no such mode
    ASSERT_TRUE(client_->SetProperty("LoopStatus", QStringLiteral("None")));
    LetEventsRun();
    EXPECT_FALSE(state.player.repeat);

    ASSERT_TRUE(client_->SetProperty("Shuffle", true));
    Poll(2);
    EXPECT_TRUE(state.player.listMode);
    EXPECT_TRUE(client_->Property("Shuffle").toBool());
    EXPECT_EQ(Status(), "Playing");
    const int shuffledFirst = state.player.playOrder[0];
    EXPECT_EQ(TrackNumber(), shuffledFirst);
    ASSERT_TRUE(client_->SetProperty("Shuffle", false));
    Poll(1);
    EXPECT_FALSE(state.player.listMode);
    EXPECT_FALSE(client_->Property("Shuffle").toBool());
    EXPECT_EQ(Status(), "Playing");  // the disc plays on in its own order
    EXPECT_EQ(TrackNumber(), shuffledFirst);
}

// What the Control menu greys, the controls do not do either.
TEST_F(MprisBusTest, ControlsTheMenuWouldGreyDoNothing) {
    Call("Pause");
    Call("Stop");
    Call("Seek", {QVariant::fromValue(qlonglong{10000000})});
    Poll(1);
    EXPECT_FALSE(state.player.active);
    EXPECT_TRUE(client_->seeks.empty());

    window->commandIssued(5003);  // the last track's key
    Poll(1);
    ASSERT_EQ(state.player.currentTrack, 3);
    EXPECT_TRUE(Can("CanGoPrevious"));
    EXPECT_FALSE(Can("CanGoNext"));
    Call("Next");
    Poll(1);
    EXPECT_EQ(state.player.currentTrack, 3);

    window->commandIssued(kCmdEject);
    Poll(1);
    EXPECT_FALSE(state.toc.loaded);
    EXPECT_FALSE(Can("CanPlay"));
    EXPECT_EQ(TrackId(), kNoTrackId);
    Call("Play");
    Poll(1);
    EXPECT_FALSE(state.player.active);
}

TEST_F(MprisBusTest, QuitClosesTheWindowAndRaiseShowsIt) {
    window->showMinimized();
    LetEventsRun();
    ASSERT_TRUE(client_->Call("Raise", {}, "org.mpris.MediaPlayer2"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isMinimized(); }));
    ASSERT_TRUE(client_->Call("Quit", {}, "org.mpris.MediaPlayer2"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }));
}

// A recording plays the CD itself: meanwhile the controls are greyed as the Control menu is
// without a disc, a Play does nothing to the CD, and Quit ends the recording cleanly (the file
// valid, the folder stored although AutoSave is off) before the window closes.
TEST_F(MprisBusTest, DuringARecordingTheControlsRestAndQuitEndsItFirst) {
    state.currentDisc.title = "Gold";
    state.settings.AutoSave = 0;
    state.settings.RecordSamplingRate = 44100;  // a buffer fills in about half a second
    state.settings.RecordStereo = 1;
    state.settings.Record16Bits = 1;
    state.recordChoices.selectedTracksMode = true;
    state.recordChoices.recordList = {1, 2};
    state.recordChoices.lengthChoice = 12;  // the entire track
    bool greyed = false;
    int recordingSteps = 0;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        if (dialog->windowTitle() == "Record") {
            QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
            return;
        }
        // The recording's play advances on the device's clock.
        device_.Advance(std::chrono::milliseconds(20));
        device_.DeliverNotifications();
        DeliverQueuedWaveInData();
        // A recording that outlives the Quit is ended, so the test fails rather than waits.
        if (++recordingSteps > 1000) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("button2"), Qt::LeftButton);
            return;
        }
        if (recordingSteps != 150) return;
        greyed = !Can("CanPlay") && !Can("CanPause") && !Can("CanGoNext") &&
                 !Can("CanGoPrevious") && !Can("CanSeek");
        Call("Play");
        Call("Next");
        client_->Call("Quit", {}, "org.mpris.MediaPlayer2");
    });
    driver.start();
    window->Form().Control(kArtistField)->setFocus();
    Press(QKeySequence(QStringLiteral("Ctrl+R")));
    driver.stop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }));

    EXPECT_GE(recordingSteps, 150);
    EXPECT_TRUE(greyed);
    const std::string waveFolder = state.currentDisc.waveFolder;
    ASSERT_FALSE(waveFolder.empty());
    // The shut-down has given the current record's buffer back: the key comes from the disc.
    const DiscKey key =
        MakeDiscKey(state.toc.discLengthMs, state.toc.trackCount, TrackLengths(state.toc));
    EXPECT_EQ(StoredField(state.catalogBaseName, key, kWaveFolderOffset, kWaveFolderSize),
              waveFolder);
    const auto sounds = SoundsFolder(state.catalogBaseName);
    const auto first = ReadWaveFile(*WaveFilePath(sounds, waveFolder, 1));
    ASSERT_TRUE(first);
    EXPECT_GT(first->data.size(), 0u);
    // Neither Play nor Next moved the recording on to the second track.
    EXPECT_FALSE(std::filesystem::exists(*WaveFilePath(sounds, waveFolder, 2)));
}

}  // namespace
}  // namespace tunedex::testing
