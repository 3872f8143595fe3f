/*
 * Checks what start-up does with the CD and line-in volumes: a stored volume is sent to its
 * device, and one not yet stored is read from the device into the settings. Each case fills the
 * same settings, scripts which devices can be read, calls ApplyStoredVolumes once, then compares
 * the sets made and the four resulting levels. The two devices are decided separately, so one case
 * mixes both directions.
 */
#include "player/stored_volumes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/mci/channel_volume.h"
#include "tests/player/scripted_aux_volume.h"

namespace tunedex::testing {
namespace {

using Sets = std::vector<std::pair<unsigned, std::uint32_t>>;

struct StoredCase {
    const char* name;
    StoredVolumeKeys stored;
    std::vector<unsigned> present;       // the devices that can be read, at 0xA000 / 0xB000
    Sets sets;                           // what start-up sets, in order
    std::array<std::uint16_t, 4> after;  // CD left, right, line-in left, right in the settings
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredVolumes : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredVolumes, AreSetOrTakenFromTheDevices) {
    const StoredCase& c = GetParam();
    Settings settings;
    settings.VolumeCDLeft = 0xFF00;
    settings.VolumeCDRight = 0x8001;
    settings.VolumeLineInLeft = 0x0102;
    // Zero is an ordinary level here: when the line-in counts as stored, it goes out with the left
    // level in kStoredLine and is not replaced from the device.
    settings.VolumeLineInRight = 0;
    ScriptedAuxVolume aux;
    for (const unsigned device : c.present) {
        // Adding the device number keeps the readings apart. It lands in the low word, the left
        // channel, so device 1 reads as left 0xA001 and right 0xB000, and a swap of devices or
        // channels would show.
        aux.volumes[device] = PackVolume(0xA000, 0xB000) + device;
    }
    ApplyStoredVolumes(settings, aux, c.stored);
    // The whole list is compared, so an extra, missing or reordered set fails; with nothing stored
    // it must stay empty.
    EXPECT_EQ(aux.sets, c.sets);
    const std::array<std::uint16_t, 4> after{settings.VolumeCDLeft, settings.VolumeCDRight,
                                             settings.VolumeLineInLeft, settings.VolumeLineInRight};
    EXPECT_EQ(after, c.after);
}

constexpr std::uint32_t kStoredCd = PackVolume(0xFF00, 0x8001);
constexpr std::uint32_t kStoredLine = PackVolume(0x0102, 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredVolumes,
    ::testing::Values(StoredCase{"BothStored",
                                 {true, true},
                                 {0, 1},
                                 {{0, kStoredCd}, {1, kStoredLine}},
                                 {0xFF00, 0x8001, 0x0102, 0}},
                      // A device that is not there is still told; its error is ignored.
                      StoredCase{"StoredWithoutLineIn",
                                 {true, true},
                                 {0},
                                 {{0, kStoredCd}, {1, kStoredLine}},
                                 {0xFF00, 0x8001, 0x0102, 0}},
                      StoredCase{"FirstStartTakesTheDevicesLevels",
                                 {false, false},
                                 {0, 1},
                                 {},
                                 {0xA000, 0xB000, 0xA001, 0xB000}},
                      StoredCase{"FirstStartWithoutLineInLeavesItsValues",
                                 {false, false},
                                 {0},
                                 {},
                                 {0xA000, 0xB000, 0x0102, 0}},
                      StoredCase{"OnlyTheLineInStored",
                                 {false, true},
                                 {0, 1},
                                 {{1, kStoredLine}},
                                 {0xA000, 0xB000, 0x0102, 0}}));

}  // namespace
}  // namespace tunedex::testing
