#pragma once

// The program's auxiliary devices: 0 is the volume of our own CD playback stream (see
// platform/mci/mci.h), 1 the sound card's line input through ALSA; any other number fails.

#include "platform/mixer/aux_volume.h"

namespace tunedex {

AuxVolume& SystemAuxVolume();

}  // namespace tunedex
