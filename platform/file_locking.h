#pragma once

#include <filesystem>

namespace tunedex {

// True when byte-range locks work in `folder` (the catalog's folder): the catalog files rely
// on them to keep two programs from changing them at once. A folder that does not exist yet
// is tested through its nearest existing parent.
bool CheckFileLocking(const std::filesystem::path& folder);

}  // namespace tunedex
