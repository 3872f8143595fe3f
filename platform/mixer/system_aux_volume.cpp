#include "platform/mixer/system_aux_volume.h"

#include "platform/mci/mci.h"
#include "platform/mixer/alsa_line_in.h"

namespace tunedex {
namespace {

class SystemVolumes final : public AuxVolume {
public:
    std::optional<std::uint32_t> Get(unsigned device) override {
        if (device == kAuxCdAudio) return CdAudioVolume();
        if (device == kAuxLineIn) return ReadLineInVolume();
        return std::nullopt;
    }

    bool Set(unsigned device, std::uint32_t volume) override {
        if (device == kAuxCdAudio) {
            SetCdAudioVolume(volume);
            return true;
        }
        if (device == kAuxLineIn) return WriteLineInVolume(volume);
        return false;
    }
};

}  // namespace

AuxVolume& SystemAuxVolume() {
    static SystemVolumes volumes;
    return volumes;
}

}  // namespace tunedex
