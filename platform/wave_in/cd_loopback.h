#pragma once

// The first wave-input device: what the CD device plays, taken from its stream on the way to
// the sound output and converted to the recording's format. It records only while a play
// runs, so a recording holds exactly the audio of the disc that was played meanwhile.

#include <memory>

#include "platform/wave_in/wave_in_device.h"

namespace tunedex {

// Rates the resampler is given; the record dialog's field allows up to five digits.
constexpr std::uint32_t kLoopbackMinRate = 1000;
constexpr std::uint32_t kLoopbackMaxRate = 192000;

std::unique_ptr<WaveInDevice> MakeCdLoopbackDevice();

}  // namespace tunedex
