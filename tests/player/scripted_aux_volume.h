#pragma once

// AuxVolume for tests: the devices that are there and their volumes as plain data, and every
// Set in the order it came.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/mixer/aux_volume.h"

namespace tunedex::testing {

class ScriptedAuxVolume : public AuxVolume {
public:
    std::optional<std::uint32_t> Get(unsigned device) override {
        const auto found = volumes.find(device);
        if (found == volumes.end()) return std::nullopt;
        return found->second;
    }

    bool Set(unsigned device, std::uint32_t volume) override {
        sets.emplace_back(device, volume);
        const auto found = volumes.find(device);
        if (found == volumes.end()) return false;
        found->second = volume;
        return true;
    }

    std::map<unsigned, std::uint32_t> volumes;  // a device missing here fails both calls
    std::vector<std::pair<unsigned, std::uint32_t>> sets;
};

}  // namespace tunedex::testing
