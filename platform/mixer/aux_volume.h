#pragma once

// The volumes of the sound hardware's auxiliary inputs, as the old auxiliary-audio calls gave
// them: one 32-bit value per device, the left channel in the low word and the right in the
// high word, each 0 (silent) to 65535 (full). Qt-free, so the dialogs that use it are tested
// against a scripted one.

#include <cstdint>
#include <optional>

namespace tunedex {

enum AuxDevice : unsigned {
    kAuxCdAudio = 0,  // the CD-audio input
    kAuxLineIn = 1,   // the line input
};

class AuxVolume {
public:
    virtual ~AuxVolume() = default;
    // Nothing when the device has no volume that can be read.
    virtual std::optional<std::uint32_t> Get(unsigned device) = 0;
    // False when the device has no volume that can be set.
    virtual bool Set(unsigned device, std::uint32_t volume) = 0;
};

}  // namespace tunedex
