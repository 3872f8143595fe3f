#pragma once

// The folder a disc's recordings go into: "sounds" beside the catalog, a folder per first
// letter of the artist, and in it one folder per disc (title letter, disc length, sequence
// number). A disc keeps its folder in its record's waveFolder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "catalog/record/current_disc.h"

namespace tunedex {

// Makes whatever of the sounds folder and the disc's folder is missing and returns the disc's
// folder. A disc without a (well-formed) waveFolder gets a new folder with the first free
// sequence number, and its name goes into disc.waveFolder (the record is not marked modified:
// the name is saved with the record's next save). A folder that cannot be made is told with
// message 27; nothing is returned then.
std::optional<std::filesystem::path> PrepareDiscFolder(CurrentDisc& disc, std::int32_t discLengthMs,
                                                       const std::string& catalogBaseName);

}  // namespace tunedex
