#pragma once

// The one folder a fuzz target writes into: made once per process under the temporary folder
// (fuzz/run.sh points TMPDIR at a folder of its own, removed when it ends).

#include <filesystem>

namespace tunedex::fuzzing {

const std::filesystem::path& ScratchFolder();

// Removes everything in the scratch folder, so no file of one input is seen by the next.
void EmptyScratchFolder();

}  // namespace tunedex::fuzzing
