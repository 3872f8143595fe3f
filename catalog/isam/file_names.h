#pragma once

// The names of a file set's files. Catalogs copied from old disks are named in upper case
// (CDDAT.ST, CDDAT.NX, CDDAT.MP): a set whose store file is found only under another case, of
// its name or its extension, is used as it is found, so each of its files is spelled as its
// store is and no file is made beside it under another case.

#include <string>

namespace tunedex::bt3 {

class FileSetNames {
public:
    // Looks at the disk once: the store "BASE.st", else "BASE.ST", else a store of the base's
    // name in any case in its folder. None found: the base as given, extensions in lower case.
    explicit FileSetNames(const std::string& baseName);

    // The file with `extension` (".st", ".nx", ".mp", ".jn" ...), in the set's spelling.
    std::string Path(const std::string& extension) const;
    // The base name as the set spells it.
    const std::string& Base() const { return base_; }
    // Whether the store was there when the names were looked for.
    bool StoreFound() const { return storeFound_; }

private:
    std::string base_;
    bool upperCase_ = false;  // the extensions
    bool storeFound_ = true;
};

// FileSetNames(baseName).Path(extension).
std::string FileSetPath(const std::string& baseName, const std::string& extension);

}  // namespace tunedex::bt3
