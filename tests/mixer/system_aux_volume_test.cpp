#include "platform/mixer/system_aux_volume.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/mci/channel_volume.h"
#include "platform/mci/mci.h"

namespace tunedex {
namespace {

class SystemAuxVolumeTest : public ::testing::Test {
protected:
    void TearDown() override { SetCdAudioVolume(kFullVolume); }
    AuxVolume& aux = SystemAuxVolume();
};

TEST_F(SystemAuxVolumeTest, TheCdAudioDeviceIsOurStreamAndReadsBackExactly) {
    for (const std::uint32_t value : {0u, 0x0000FFFFu, 0xFFFF0000u, 0x12AB34CDu, 0xFFFFFFFFu}) {
        ASSERT_TRUE(aux.Set(kAuxCdAudio, value)) << std::hex << value;
        EXPECT_EQ(aux.Get(kAuxCdAudio), value) << std::hex << value;
        EXPECT_EQ(CdAudioVolume(), value) << std::hex << value;
    }
}

TEST_F(SystemAuxVolumeTest, DevicesBeyondTheLineInputAreNotThere) {
    for (const unsigned device : {2u, 3u, 0xFFFFu}) {
        EXPECT_FALSE(aux.Get(device).has_value()) << device;
        EXPECT_FALSE(aux.Set(device, kFullVolume)) << device;
    }
}

// Without a sound card with a line element both calls fail, so the dialog disables its bars;
// with one, a value set reads back within the element's steps. Nothing here changes the
// level the card had.
TEST_F(SystemAuxVolumeTest, TheLineInputCanBeSetExactlyWhenItCanBeRead) {
    const std::optional<std::uint32_t> before = aux.Get(kAuxLineIn);
    if (!before) {
        EXPECT_FALSE(aux.Set(kAuxLineIn, 0));
        return;
    }
    EXPECT_TRUE(aux.Set(kAuxLineIn, *before));
    EXPECT_EQ(aux.Get(kAuxLineIn), before) << "a level read is one the element has";
}

}  // namespace
}  // namespace tunedex
