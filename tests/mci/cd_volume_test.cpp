#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/mci/channel_volume.h"
#include "platform/mci/device_setup.h"
#include "platform/mci/silent_sink.h"
#include "tests/mci/device_fixture.h"

namespace tunedex {
namespace {

using namespace std::chrono_literals;

// A silent sink that keeps every volume it is given.
class VolumeSink final : public AudioSink {
public:
    VolumeSink(const Clock& clock, std::vector<std::uint32_t>& given)
        : inner_(clock), given_(given) {}
    void Start(PcmSource& source) override { inner_.Start(source); }
    void Stop() override { inner_.Stop(); }
    void Pump() override { inner_.Pump(); }
    std::int64_t HeardBytes() const override { return inner_.HeardBytes(); }
    bool Drained() const override { return inner_.Drained(); }
    void SetVolume(std::uint32_t volume) override { given_.push_back(volume); }

private:
    SilentSink inner_;
    std::vector<std::uint32_t>& given_;
};

class CdVolumeTest : public DeviceTest {
protected:
    void TearDown() override { SetCdAudioVolume(kFullVolume); }
};

TEST_F(CdVolumeTest, ReadsBackExactlyWhatWasSetWithOrWithoutAPlay) {
    EXPECT_EQ(CdAudioVolume(), kFullVolume) << "full until set";
    InsertAndOpen();
    const std::uint32_t values[] = {0, 0x0000FFFF, 0xFFFF0000, 0x12345678, 0x8000FF01, 0x00010001};
    for (const bool playing : {false, true}) {
        if (playing) {
            ASSERT_EQ(Send("play cdrom from 2001").error, 0u);
        }
        for (const std::uint32_t value : values) {
            SetCdAudioVolume(value);
            device.Advance(100ms);
            EXPECT_EQ(CdAudioVolume(), value) << std::hex << value << " playing " << playing;
        }
    }
}

TEST_F(CdVolumeTest, ASoundingPlayFollowsTheVolumeAtOnceAndTheNextOneStartsWithIt) {
    testing::ManualMciDevice fresh;
    ManualClock clock;
    std::vector<std::uint32_t> given;
    PlayerServices services = DefaultPlayerServices();
    services.makeSink = [&] { return std::make_unique<VolumeSink>(clock, given); };
    services.threadedReads = false;
    ConfigureMciDevice(std::move(services), /*dropDrive=*/true);
    InsertAndOpen();
    SetCdAudioVolume(0x40008000);
    ASSERT_EQ(Send("play cdrom from 2001").error, 0u);
    EXPECT_EQ(given, std::vector<std::uint32_t>{0x40008000});
    clock.Advance(200ms);
    PumpMciDevice();
    SetCdAudioVolume(0x0000FFFF);
    EXPECT_EQ(given.back(), 0x0000FFFFu);
    ASSERT_EQ(Send("play cdrom from 4001").error, 0u);
    EXPECT_EQ(given.back(), 0x0000FFFFu) << "a new play's sink starts at the volume";
    EXPECT_EQ(given.size(), 3u);
}

}  // namespace
}  // namespace tunedex
