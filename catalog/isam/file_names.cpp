#include "catalog/isam/file_names.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tunedex::bt3 {
namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

FileSetNames::FileSetNames(const std::string& baseName) : base_(baseName) {
    if (Exists(baseName + ".st")) return;
    if (Exists(baseName + ".ST")) {
        upperCase_ = true;
        return;
    }
    const std::filesystem::path path(baseName);
    const std::string stem = path.filename().string();
    storeFound_ = false;
    if (stem.empty()) return;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // The first in name order, so the same set is found each time.
    std::string found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::string extension = name.size() == stem.size() + 3 ? name.substr(stem.size()) : "";
        if ((extension == ".st" || extension == ".ST") &&
            strncasecmp(name.c_str(), stem.c_str(), stem.size()) == 0 &&
            (found.empty() || name < found)) {
            found = name;
        }
    }
    if (found.empty()) return;
    base_ = baseName.substr(0, baseName.size() - stem.size()) + found.substr(0, stem.size());
    upperCase_ = found.substr(stem.size()) == ".ST";
    storeFound_ = Exists(Path(".st"));  // a name in the folder may lead nowhere
}

std::string FileSetNames::Path(const std::string& extension) const {
    return base_ + (upperCase_ ? UpperCase(extension) : extension);
}

std::string FileSetPath(const std::string& baseName, const std::string& extension) {
    return FileSetNames(baseName).Path(extension);
}

}  // namespace tunedex::bt3
