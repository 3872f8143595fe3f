#include "tests/isam/older_journal.h"

#include <filesystem>

namespace tunedex::testing {

void PlantOlderJournal(const std::string& baseName) {
    for (const char* extension : {".nx", ".mp", ".st", ".jn"}) {
        std::filesystem::copy_file(std::string(TUNEDEX_OLDER_JOURNAL) + "/cddat" + extension,
                                   baseName + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace tunedex::testing
