#pragma once

// Catalogs of discs written for the print tests and the print benchmark, in a scratch folder
// that is also the current folder (where the library keeps its process-number file).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tunedex::testing {

struct PrintDisc {
    std::string artist;
    std::string title;
    std::string codes;
    std::string purchaseDate = "19940315";  // YYYYMMDD
    std::string category = "Rock";
    int16_t trackCount = 10;
    int32_t discLengthMs = 0;  // 0: made unique from the disc's place in the list
};

// A disc numbered `number`: artist and title from the number, codes cycling through the
// alphabet (every seventh disc without codes).
PrintDisc NumberedPrintDisc(int number);

class PrintCatalog {
public:
    PrintCatalog();
    ~PrintCatalog();
    PrintCatalog(const PrintCatalog&) = delete;
    PrintCatalog& operator=(const PrintCatalog&) = delete;

    // Creates the catalog with these discs; false (with the library's error printed) when it
    // could not be written.
    bool Write(const std::vector<PrintDisc>& discs);

    const std::string& BaseName() const { return baseName_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previousDirectory_;
    std::string baseName_;
};

}  // namespace tunedex::testing
