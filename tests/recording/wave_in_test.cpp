/*
 * Drives the wave input functions with a fake capture device whose incoming bytes the test
 * decides, and with the CD loopback where formats and opening are concerned. Filled buffers are
 * not handed back at once: the input posts a callback, the fixture collects it, and Deliver runs
 * it as an event loop would. That separates what a buffer holds now from what the client has been
 * told. Tests that replace the installed devices put the default ones back at the end.
 */
#include "platform/wave_in/wave_in.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "platform/wave_in/cd_loopback.h"
#include "tests/recording/mono_capture.h"

namespace tunedex {
namespace {

using testing::MonoCapture;

class WaveInTest : public ::testing::Test {
protected:
    // The installed services take over the device; capture is a plain pointer into them and is
    // valid only while they stay installed.
    WaveInTest() {
        WaveInServices services;
        auto device = std::make_unique<MonoCapture>();
        capture = device.get();
        services.devices.push_back(std::move(device));
        services.post = [this](std::function<void()> call) { posted.push_back(std::move(call)); };
        InstallWaveInDevices(std::move(services));
    }
    ~WaveInTest() override {
        // The input is closed while its device is still installed, and only then are the devices
        // replaced.
        input.reset();
        InstallWaveInDevices(DefaultWaveInServices());
    }

    // Opens an 8-bit mono input, where one byte is one sample, and queues two buffers of 10 bytes.
    // A header has to be prepared before it can be added. Recording does not begin until the test
    // calls Start.
    void Open() {
        ASSERT_EQ(waveInOpen(input, WAVE_MAPPER, MakePcmWaveFormat(11025, false, false),
                             [this](const WaveInData& data) { back.push_back(data); }),
                  MMSYSERR_NOERROR);
        for (std::size_t i = 0; i < headers.size(); ++i) {
            headers[i] = WaveHeader{memory[i].data(), static_cast<std::uint32_t>(memory[i].size())};
            ASSERT_EQ(input->PrepareHeader(headers[i]), MMSYSERR_NOERROR);
            ASSERT_EQ(input->AddBuffer(headers[i]), MMSYSERR_NOERROR);
        }
    }
    void Deliver() {
        // The calls are moved out first, so anything they post while running waits for the next
        // Deliver and does not disturb the loop.
        auto calls = std::move(posted);
        posted.clear();
        for (auto& call : calls) call();
    }

    MonoCapture* capture = nullptr;
    std::vector<std::function<void()>> posted;
    std::unique_ptr<WaveIn> input;
    std::array<std::array<char, 10>, 2> memory{};
    std::array<WaveHeader, 2> headers{};
    std::vector<WaveInData> back;
};

TEST_F(WaveInTest, BuffersFillInTurnAndComeBackLaterInOrder) {
    Open();
    ASSERT_EQ(input->Start(), MMSYSERR_NOERROR);
    // 14 bytes fill the first buffer with 10 and leave 4 in the second, which stays in the queue.
    capture->Hear(14, 'a');
    EXPECT_TRUE(back.empty()) << "handed back only from the event loop";
    Deliver();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].header, &headers[0]);
    EXPECT_EQ(headers[0].bytesRecorded, 10u);
    EXPECT_EQ(headers[0].flags & (WHDR_DONE | WHDR_INQUEUE), unsigned{WHDR_DONE});
    EXPECT_EQ(headers[1].bytesRecorded, 4u);
    EXPECT_NE(headers[1].flags & WHDR_INQUEUE, 0u);
    ASSERT_EQ(input->AddBuffer(headers[0]), MMSYSERR_NOERROR);
    // The second buffer takes 6 bytes to become full, and the other 4 go to the first one, which
    // was queued again behind it.
    capture->Hear(10, 'b');
    Deliver();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].header, &headers[1]);
    EXPECT_EQ(std::string(memory[1].data(), 10), "aaaabbbbbb");
    EXPECT_EQ(headers[0].bytesRecorded, 4u);
}

TEST_F(WaveInTest, ResetHandsBackEveryQueuedBufferMarkedWithTheRunItEnded) {
    Open();
    input->Start();
    // The 2 bytes heard and the 3 held ones make the 5 expected in the first buffer. The second
    // comes back empty, but still marked as done.
    capture->held.assign(3, 'z');  // what the device still holds comes in before the reset
    capture->Hear(2, 'a');
    ASSERT_EQ(input->ResetCount(), 0u);
    input->Reset();
    EXPECT_EQ(input->ResetCount(), 1u);
    EXPECT_EQ(headers[0].bytesRecorded, 5u);
    EXPECT_EQ(headers[1].bytesRecorded, 0u);
    for (const WaveHeader& header : headers) EXPECT_NE(header.flags & WHDR_DONE, 0u);
    Deliver();
    ASSERT_EQ(back.size(), 2u);
    // The buffers carry the count from before the reset, 0, while the input already says 1. A
    // client can tell by this that a late buffer belongs to an ended run.
    for (const WaveInData& data : back) EXPECT_EQ(data.resetCount, 0u);
    capture->Hear(4, 'x');  // stopped: nothing is taken
    EXPECT_EQ(headers[0].bytesRecorded, 5u);
}

TEST_F(WaveInTest, StopHandsBackOnlyTheBufferBeingFilled) {
    Open();
    input->Start();
    capture->Hear(3, 'a');
    input->Stop();
    Deliver();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].header, &headers[0]);
    // Unlike Reset, Stop leaves the untouched buffer queued. It therefore cannot be unprepared,
    // while the returned one can, and that one is then refused by AddBuffer until it is prepared
    // again.
    EXPECT_NE(headers[1].flags & WHDR_INQUEUE, 0u);
    EXPECT_EQ(input->UnprepareHeader(headers[1]), WAVERR_STILLPLAYING);
    EXPECT_EQ(input->UnprepareHeader(headers[0]), MMSYSERR_NOERROR);
    EXPECT_EQ(input->AddBuffer(headers[0]), WAVERR_UNPREPARED);
}

TEST_F(WaveInTest, HandBacksOfAClosedInputAreDropped) {
    Open();
    input->Start();
    // 12 bytes complete the first buffer, so a callback is already posted when the input is
    // destroyed. Running it afterwards must not reach the client.
    capture->Hear(12, 'a');
    input.reset();
    Deliver();
    EXPECT_TRUE(back.empty());
}

// device is an index in the order of installation, or WAVE_MAPPER to let the input choose.
struct FormatCase {
    unsigned device;
    PcmWaveFormat format;
    unsigned expected;
};

class FormatQueryTest : public ::testing::TestWithParam<FormatCase> {};

// The loopback first, then a mono-only capture device: the mapper takes the first that can.
TEST_P(FormatQueryTest, AnswersFromWhatTheDevicesCanDo) {
    // The order decides the outcome for the mapper. At 999 Hz mono the loopback refuses and the
    // capture device accepts; in stereo neither does. Index 2 is one past the last device.
    WaveInServices services;
    services.devices.push_back(MakeCdLoopbackDevice());
    services.devices.push_back(std::make_unique<MonoCapture>());
    services.post = [](std::function<void()>) {};
    InstallWaveInDevices(std::move(services));
    EXPECT_EQ(waveInGetNumDevs(), 2u);
    EXPECT_EQ(WaveInDeviceName(0), "CD loopback");
    EXPECT_EQ(waveInQueryFormat(GetParam().device, GetParam().format), GetParam().expected);
    InstallWaveInDevices(DefaultWaveInServices());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatQueryTest,
    ::testing::Values(
        FormatCase{0, MakePcmWaveFormat(44100, true, true), MMSYSERR_NOERROR},
        FormatCase{0, MakePcmWaveFormat(5500, false, false), MMSYSERR_NOERROR},
        FormatCase{0, MakePcmWaveFormat(999, false, false), WAVERR_BADFORMAT},
        FormatCase{0, MakePcmWaveFormat(200000, true, true), WAVERR_BADFORMAT},
        FormatCase{1, MakePcmWaveFormat(11025, true, false), WAVERR_BADFORMAT},
        FormatCase{1, MakePcmWaveFormat(999, false, false), MMSYSERR_NOERROR},
        FormatCase{WAVE_MAPPER, MakePcmWaveFormat(999, false, false), MMSYSERR_NOERROR},
        FormatCase{WAVE_MAPPER, MakePcmWaveFormat(999, true, false), WAVERR_BADFORMAT},
        FormatCase{2, MakePcmWaveFormat(11025, false, false), MMSYSERR_BADDEVICEID}));

TEST(WaveInDevicesTest, WithoutDevicesNothingOpens) {
    // An empty set of services is allowed. Opening then fails with an error that has a text, and
    // the pointer stays null.
    InstallWaveInDevices({});
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    std::unique_ptr<WaveIn> input;
    EXPECT_EQ(waveInOpen(input, WAVE_MAPPER, MakePcmWaveFormat(11025, false, false), {}),
              MMSYSERR_NODRIVER);
    EXPECT_FALSE(input);
    EXPECT_FALSE(waveInGetErrorText(MMSYSERR_NODRIVER).empty());
    InstallWaveInDevices(DefaultWaveInServices());
}

TEST(WaveInDevicesTest, TheLoopbackOpensOnceAtATime) {
    WaveInServices services;
    services.devices.push_back(MakeCdLoopbackDevice());
    services.post = [](std::function<void()>) {};
    InstallWaveInDevices(std::move(services));
    std::unique_ptr<WaveIn> first;
    std::unique_ptr<WaveIn> second;
    const auto format = MakePcmWaveFormat(22050, true, true);
    EXPECT_EQ(waveInOpen(first, 0, format, {}), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInOpen(second, 0, format, {}), MMSYSERR_ALLOCATED);
    // Destroying the first input is what frees the device; the same request that was just refused
    // now succeeds.
    first.reset();
    EXPECT_EQ(waveInOpen(second, 0, format, {}), MMSYSERR_NOERROR);
    // Closed before the devices are replaced, as in the fixture above.
    second.reset();
    InstallWaveInDevices(DefaultWaveInServices());
}

}  // namespace
}  // namespace tunedex
