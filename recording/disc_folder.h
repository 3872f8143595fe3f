#pragma once

// The folder a disc's recordings go into: "sounds" beside the catalog, a folder per first
// letter of the artist, and in it one folder per disc (title letter, disc length, sequence
// number). A disc keeps its folder in its record's waveFolder.

#include <cstdint>
#include <filesystem>
#include <string>

#include "catalog/record/current_disc.h"
#include "resources/result.h"

namespace tunedex {

// Makes whatever of the sounds folder and the disc's folder is missing and puts the disc's
// folder in `folder`. A disc without a (well-formed) waveFolder gets a new folder with the first
// free sequence number, and its name goes into disc.waveFolder (the record is not marked
// modified: the name is saved with the record's next save). A folder that cannot be made fails
// with message 27 and leaves `folder` empty, as does a name the disc's texts cannot make.
Result PrepareDiscFolder(CurrentDisc& disc, std::int32_t discLengthMs,
                         const std::string& catalogBaseName, std::filesystem::path& folder);

}  // namespace tunedex
