// Plays through a real sound output; needs a PulseAudio server (scripts/test-audio.sh starts
// one with a null sink) and skips without one. The silent tests run in a child process that
// cannot reach any server.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <chrono>
#include <cstdlib>

#include "platform/mci/qt/mci_qt.h"
#include "platform/mci/qt/qt_audio_sink.h"
#include "tests/mci/device_fixture.h"

namespace tunedex {
namespace {

// Half a second of PCM, all of it there at once.
class FixedSource final : public PcmSource {
public:
    // Hands over as much as is asked for while bytes are left, without waiting, so a delay seen in
    // a test comes from the sink. The bytes are zeros: only amounts and timing are checked.
    std::size_t Read(char* out, std::size_t max) override {
        const std::size_t take = std::min(max, left_);
        std::fill(out, out + take, '\0');
        left_ -= take;
        return take;
    }
    bool Exhausted() const override { return left_ == 0; }
    std::int64_t Taken() const { return std::int64_t(kBytes - left_); }

    static constexpr std::size_t kBytes = kPcmBytesPerSecond / 2;

private:
    std::size_t left_ = kBytes;
};

class QtTest : public ::testing::Test {
protected:
    // Qt allows one QCoreApplication per process and keeps referring to argc and argv, so all of
    // them are static. The derived suites share this function and with it the one application,
    // built at the first call.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "mci_qt_audio_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    // Runs the event loop for a while, pumping as the device's timer would.
    static void Spin(std::chrono::milliseconds time, const std::function<void()>& pump = {}) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < time.count()) {
            // Handles events for about 5 ms at most, then sleeps 5 ms, so a wait can overrun by
            // some milliseconds. With no pump given, the events alone must drive the playback, as
            // the tests that install the Qt output rely on.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (pump) pump();
            QThread::msleep(5);
        }
    }

    // Pumps the sink until it has played everything; returns how long that took.
    static qint64 PlayOut(QtAudioSink& sink) {
        QElapsedTimer timer;
        timer.start();
        // The five-second limit keeps a sink that never drains from hanging the run; callers check
        // Drained afterwards.
        while (!sink.Drained() && timer.elapsed() < 5000)
            Spin(std::chrono::milliseconds(10), [&] { sink.Pump(); });
        return timer.elapsed();
    }
};

class QtAudioTest : public QtTest {
protected:
    void SetUp() override {
        output_ = QMediaDevices::defaultAudioOutput();
        // Skipping in SetUp also keeps the test body from running, so the tests can rely on a
        // non-null output_.
        if (output_.isNull())
            GTEST_SKIP()
                << "no sound output (no PulseAudio server; scripts/test-audio.sh starts one)";
    }

    QAudioDevice output_;
};

TEST_F(QtAudioTest, TheSinkCountsWhatHasBeenHeardNotWhatWasWritten) {
    FixedSource source;
    QtAudioSink sink(output_);
    sink.Start(source);
    Spin(std::chrono::milliseconds(60), [&] { sink.Pump(); });
    EXPECT_GT(source.Taken(), 0);
    EXPECT_LT(sink.HeardBytes(), source.Taken()) << "what is buffered is not heard yet";
    EXPECT_FALSE(sink.Drained());
    // At least 60 ms have gone by already, so up to about 440 ms of the half second are left; 300
    // leaves room for uneven timing.
    EXPECT_GE(PlayOut(sink), 300) << "half a second of sound took its time";
    EXPECT_TRUE(sink.Drained());
    EXPECT_FALSE(sink.Silent());
    // Nine tenths is accepted from a real output, while the silent test below demands the exact
    // count.
    EXPECT_GE(sink.HeardBytes(), std::int64_t(FixedSource::kBytes) * 9 / 10);
}

TEST_F(QtAudioTest, ThePlayAdvancesAsHeardAndEndsWithItsNotification) {
    InstallQtMciOutput();
    const auto folder = FreshTestFolder();
    ASSERT_TRUE(SelectDrive(testing::WriteDiscImage(folder, "disc", {{150}}).string(), {}).ok);
    ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
    ASSERT_EQ(Send("set cdrom time format ms").error, 0u);

    std::vector<MciNotification> received;
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Send("play cdrom from 2001 to 4001 notify", 0, AppendTo(received)).error, 0u);
    std::int32_t last = 2001;
    while (received.empty() && clock.elapsed() < 8000) {
        Spin(std::chrono::milliseconds(50));
        const std::int32_t heard = Number("status cdrom position") - 2001;
        // Read after the position and on a clock started before the play, so elapsed cannot be
        // less than the time the play has had. The 50 ms in the check is slack on top of that.
        const qint64 elapsed = clock.elapsed();
        EXPECT_LE(heard, elapsed + 50) << "the position runs ahead of the clock";
        EXPECT_GE(heard + 2001, last) << "the position went back";
        last = heard + 2001;
    }
    EXPECT_EQ(received, std::vector<MciNotification>{MCI_NOTIFY_SUCCESSFUL});
    EXPECT_GE(clock.elapsed(), 1900) << "two seconds of audio took their time";
    EXPECT_EQ(Number("status cdrom position"), 4001);
    ShutdownMciDevice();
}

TEST_F(QtAudioTest, APlayReplacedWhileSoundingGoesOnFromItsOwnStartUntilShutDown) {
    InstallQtMciOutput();
    const auto folder = FreshTestFolder();
    ASSERT_TRUE(SelectDrive(testing::WriteDiscImage(folder, "disc", {{750}}).string(), {}).ok);
    ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
    std::vector<MciNotification> received;
    ASSERT_EQ(Send("play cdrom from 2001 notify", 0, AppendTo(received)).error, 0u);
    Spin(std::chrono::milliseconds(300));
    // One jump forward, then one back. After the jump back, a position still counted from 8001
    // would make heard about 4000, far over elapsed + 50. After the jump forward, one left over
    // from the first play would make it negative.
    for (const std::int32_t from : {8001, 4001}) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(Send("play cdrom from " + std::to_string(from)).error, 0u);
        Spin(std::chrono::milliseconds(300));
        const std::int32_t heard = Number("status cdrom position") - from;
        EXPECT_GE(heard, 0) << from;
        EXPECT_LE(heard, clock.elapsed() + 50) << from;
    }
    // Only the first play asked to be notified, so the later replacement adds nothing.
    EXPECT_EQ(received, std::vector<MciNotification>{MCI_NOTIFY_SUPERSEDED});
    ShutdownMciDevice();  // while sounding: the output and the worker go with the device
}

// Runs in a child process that finds no sound server.
constexpr const char* kChildMark = "TUNEDEX_TEST_WITHOUT_SOUND_SERVER";

class SilentQtTest : public QtTest {
protected:
    // In the test process: runs this test again in a child that finds no sound server, and
    // returns true (the test's own checks are the child's). In the child: returns false.
    static bool RanInChild() {
        if (std::getenv(kChildMark)) return false;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The variables stand in front of the command, so they are set for the child alone. The
        // path is resolved here because /proc/self/exe would name another program once a shell or
        // its child looked it up.
        const std::string command =
            std::string(kChildMark) +
            "=1 PULSE_SERVER=unix:/nonexistent XDG_RUNTIME_DIR=/nonexistent '" +
            std::filesystem::read_symlink("/proc/self/exe").string() +
            "' --gtest_filter=" + test->test_suite_name() + "." + test->name() + " >/dev/null 2>&1";
        // Zero means the child ran and its checks passed. Its output is discarded, so run the
        // printed command without the redirection to see what failed.
        EXPECT_EQ(std::system(command.c_str()), 0) << "failed without a sound server: " << command;
        return true;
    }
};

TEST_F(SilentQtTest, WithoutASoundServerTheSinkPlaysOnSilentlyInRealTime) {
    if (RanInChild()) return;
    // Confirms that the child really finds no output; otherwise the checks below could be met by a
    // real one.
    ASSERT_TRUE(QMediaDevices::defaultAudioOutput().isNull());
    FixedSource source;
    QtAudioSink sink(QMediaDevices::defaultAudioOutput());
    sink.Start(source);
    EXPECT_GE(PlayOut(sink), 450) << "half a second of silence took its time";
    EXPECT_TRUE(sink.Silent());
    EXPECT_TRUE(sink.Drained());
    EXPECT_EQ(sink.HeardBytes(), std::int64_t(FixedSource::kBytes));
}

TEST_F(SilentQtTest, WithoutASoundServerThePlayEndsOnTime) {
    if (RanInChild()) return;
    InstallQtMciOutput();
    const auto folder = FreshTestFolder();
    ASSERT_TRUE(SelectDrive(testing::WriteDiscImage(folder, "disc", {{150}}).string(), {}).ok);
    ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
    std::vector<MciNotification> received;
    QElapsedTimer clock;
    clock.start();
    // One second, frames 150 to 225, of a two-second track, so the end comes from the "to" and not
    // from the disc.
    ASSERT_EQ(Send("play cdrom from 2001 to 3001 notify", 0, AppendTo(received)).error, 0u);
    while (received.empty() && clock.elapsed() < 5000) Spin(std::chrono::milliseconds(10));
    EXPECT_EQ(received, std::vector<MciNotification>{MCI_NOTIFY_SUCCESSFUL});
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_EQ(Number("status cdrom position"), 3001);
    ShutdownMciDevice();
}

}  // namespace
}  // namespace tunedex
