#pragma once

// Small disc images with the CUE sheet a test writes, and their disc keys.

#include <filesystem>
#include <string>

#include "catalog/record/catalog_record.h"
#include "platform/mci/drive.h"

namespace tunedex::testing {

// A new empty folder below the temporary folder, removed when the test program ends.
std::filesystem::path FreshMetadataFolder();

// Writes `sheet` as disc.cue and a silent disc.bin of `frames` frames beside it, which the
// sheet names; returns the sheet's path.
std::filesystem::path WriteNamedImage(const std::filesystem::path& folder, const std::string& sheet,
                                      int frames);

// The key the poll builds for a disc of this layout.
DiscKey KeyOfLayout(const DiscLayout& layout);

}  // namespace tunedex::testing
