#pragma once

// Start-up: the volumes the settings hold are set on the auxiliary devices.

#include "platform/mixer/aux_volume.h"
#include "settings/settings.h"

namespace tunedex {

// Which devices' volume keys the settings file holds; a first start finds none.
struct StoredVolumeKeys {
    bool cdAudio = true;
    bool lineIn = true;
};

// Sets device 0 to VolumeCDLeft/Right and device 1 to VolumeLineInLeft/Right (left in the low
// word). A device whose keys the file does not hold is left at its level, which the settings
// take instead of their defaults of 0, so a first start plays at the system's level rather
// than silently; a device that cannot be read then keeps the defaults.
void ApplyStoredVolumes(Settings& settings, AuxVolume& aux, StoredVolumeKeys stored);

}  // namespace tunedex
