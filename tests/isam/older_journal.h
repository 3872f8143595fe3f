#pragma once

// A catalog as the older build left it when the second add of a save failed with no way back:
// its undo journal ("TJN2") beside files that hold part of that add (its slot and the mapper),
// made by that build from a catalog with one record (NumberedDisc(1)) and kept under
// tests/isam/data/older_journal. Users' disks may hold such a journal.

#include <string>

namespace tunedex::testing {

// Puts the catalog's three files and its journal under `baseName`.
void PlantOlderJournal(const std::string& baseName);

}  // namespace tunedex::testing
