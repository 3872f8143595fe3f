#pragma once

// How a file chosen in a file dialog names a catalog, and where those dialogs start.

#include <string>

namespace tunedex {

// The catalog a chosen file names: the path without a final ".st". The case is kept, since
// here another case names another file.
std::string BaseNameOfChosenFile(const std::string& path);

// The folder of a base name (what stands before its last slash); empty when it has none.
// Its file-name part is CatalogFileName (catalog/record/current_disc_actions.h).
std::string CatalogFolder(const std::string& catalogBaseName);

}  // namespace tunedex
