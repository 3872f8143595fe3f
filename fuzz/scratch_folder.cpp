/*
 * Makes one uniquely named temporary folder on first use and returns that path from then on;
 * emptying it keeps the folder itself.
 */
#include "fuzz/scratch_folder.h"

#include <cstdlib>
#include <string>

namespace tunedex::fuzzing {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tunedex-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so pattern holds the real name only after
        // this call.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void EmptyScratchFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace tunedex::fuzzing
