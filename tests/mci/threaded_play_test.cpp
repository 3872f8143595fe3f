// The device with its read-ahead worker, on a drive slow enough that commands arrive while
// the worker is inside a read. Run under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/mci/clock.h"
#include "platform/mci/device_setup.h"
#include "platform/mci/image_drive.h"
#include "platform/mci/silent_sink.h"
#include "tests/mci/device_fixture.h"

namespace tunedex {
namespace {

using namespace std::chrono_literals;

// An image drive that takes its time over every read, as a spinning disc does.
class SlowDrive final : public Drive {
public:
    explicit SlowDrive(std::unique_ptr<DiscImage> image) : inner_(std::move(image)) {}
    bool MediaPresent() override { return inner_.MediaPresent(); }
    std::optional<DiscLayout> Layout() override { return inner_.Layout(); }
    bool ReadAudio(std::int32_t frame, std::int32_t count, char* out) override {
        std::this_thread::sleep_for(2ms);
        return inner_.ReadAudio(frame, count, out);
    }
    bool Eject() override { return inner_.Eject(); }

private:
    ImageDrive inner_;
};

class ThreadedPlayTest : public DeviceTest {
protected:
    void SetUp() override {
        PlayerServices services = DefaultPlayerServices();
        services.makeSink = [this] { return std::make_unique<SilentSink>(clock_); };
        ConfigureMciDevice(std::move(services), /*dropDrive=*/true);
        std::string error;
        auto image = DiscImage::Open(testing::WriteDiscImage(folder, "disc", {{3000}}), error);
        ASSERT_TRUE(image) << error;
        ReplaceMciDrive(std::make_unique<SlowDrive>(std::move(image)));
        ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
        SetCdPcmTap([this](const char* data, std::size_t bytes) { heard_.append(data, bytes); });
    }

    void TearDown() override { SetCdPcmTap(nullptr); }

    // Lets time pass until the tap has heard at least bytes, or a real second is over.
    void HearAtLeast(std::size_t bytes) {
        const auto giveUp = std::chrono::steady_clock::now() + 1s;
        while (heard_.size() < bytes && std::chrono::steady_clock::now() < giveUp) {
            clock_.Advance(std::chrono::microseconds(1'000'000 / 75));
            PumpMciDevice();
            std::this_thread::sleep_for(1ms);
        }
    }

    // The file frame whose audio the tap heard first since the last call.
    std::int32_t FirstHeardFileFrame() {
        HearAtLeast(kAudioFrameBytes);
        std::int16_t left = 0;
        if (heard_.size() >= sizeof left) std::memcpy(&left, heard_.data(), sizeof left);
        heard_.clear();
        return left - 1;  // ExpectedSample is the file frame plus one on this short disc
    }

    ManualClock clock_;
    std::string heard_;
};

TEST_F(ThreadedPlayTest, APlayThatReplacesAnotherMidReadHearsOnlyItsOwnStart) {
    ASSERT_EQ(Send("play cdrom from 2001").error, 0u);
    ASSERT_EQ(FirstHeardFileFrame(), 0);
    for (std::int32_t frame = 200; frame < 2800; frame += 173) {
        // The worker is reading ahead of the earlier play while this one starts.
        ASSERT_EQ(Send("play cdrom from " + std::to_string(FrameToMs(150 + frame))).error, 0u);
        EXPECT_EQ(FirstHeardFileFrame(), frame);
    }
}

TEST_F(ThreadedPlayTest, CommandsWhileTheWorkerReadsEndThePlayCleanly) {
    std::vector<MciNotification> received;
    const auto record = AppendTo(received);
    const char* const commands[] = {"pause cdrom", "stop cdrom", "play cdrom from 30001 notify",
                                    "set cdrom door open"};
    for (const char* command : commands) {
        ASSERT_EQ(Send("play cdrom from 2001 notify", 0, record).error, 0u);
        HearAtLeast(kAudioFrameBytes);
        EXPECT_EQ(Send(command, 0, record).error, 0u) << command;
    }
    // The play after the eject finds no disc; loading one again while nothing plays is fine.
    EXPECT_EQ(Send("play cdrom").error, MCIERR_DEVICE_NOT_READY);
    ASSERT_TRUE(LoadDiscImage(testing::WriteDiscImage(folder, "again", {{100}})).ok);
    DeliverQueuedMciNotifications();
    // The play of the third command is superseded by the fourth round's play in its turn.
    EXPECT_EQ(received, (std::vector<MciNotification>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED,
                                                      MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_SUPERSEDED,
                                                      MCI_NOTIFY_ABORTED}));
}

TEST_F(ThreadedPlayTest, ShuttingDownDuringAPlayJoinsTheWorker) {
    ASSERT_EQ(Send("play cdrom from 2001").error, 0u);
    HearAtLeast(kAudioFrameBytes);
    ShutdownMciDevice();
    // The device comes back on first use, without a drive.
    EXPECT_EQ(Send("open cdaudio shareable alias cdrom").error, MCIERR_CANNOT_LOAD_DRIVER);
}

}  // namespace
}  // namespace tunedex
