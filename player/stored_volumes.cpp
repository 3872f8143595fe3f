#include "player/stored_volumes.h"

#include "platform/mci/channel_volume.h"

namespace tunedex {
namespace {

void ApplyOne(AuxVolume& aux, unsigned device, bool stored, std::uint16_t& left,
              std::uint16_t& right) {
    if (stored) {
        aux.Set(device, PackVolume(left, right));  // an error is not the user's concern
        return;
    }
    if (const std::optional<std::uint32_t> current = aux.Get(device)) {
        left = LeftVolume(*current);
        right = RightVolume(*current);
    }
}

}  // namespace

void ApplyStoredVolumes(Settings& settings, AuxVolume& aux, StoredVolumeKeys stored) {
    ApplyOne(aux, kAuxCdAudio, stored.cdAudio, settings.VolumeCDLeft, settings.VolumeCDRight);
    ApplyOne(aux, kAuxLineIn, stored.lineIn, settings.VolumeLineInLeft, settings.VolumeLineInRight);
}

}  // namespace tunedex
