#include "tests/printing/print_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "catalog/record/catalog_record.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex::testing {

PrintDisc NumberedPrintDisc(int number) {
    PrintDisc disc;
    disc.artist = "Artist " + std::to_string(100000 + number);
    disc.title = "Title of disc number " + std::to_string(number);
    if (number % 7 != 0) {
        for (int i = 0; i < number % 4 + 1; ++i)
            disc.codes += static_cast<char>('A' + (number + i) % 26);
    }
    disc.purchaseDate =
        "1995" + std::string(number % 12 < 9 ? "0" : "") + std::to_string(number % 12 + 1) + "15";
    disc.trackCount = static_cast<int16_t>(number % 20 + 1);
    disc.discLengthMs = 1000000 + number * 1000;
    return disc;
}

PrintCatalog::PrintCatalog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "print-test-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    baseName_ = (folder_ / "cddat").string();
}

PrintCatalog::~PrintCatalog() {
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(folder_);
}

bool PrintCatalog::Write(const std::vector<PrintDisc>& discs) {
    if (CreateCatalog(baseName_) != 0) return false;
    Bt3Handle handle = bt3Open(baseName_.c_str(), kCatalogOpenMode);
    if (handle == nullptr) {
        std::cerr << bt3ErrText() << "\n";
        return false;
    }
    bool written = true;
    {
        RecordBuffer buffer = TakeRecordBuffer(handle);
        for (size_t i = 0; i < discs.size() && written; ++i) {
            const PrintDisc& disc = discs[i];
            char* record = buffer.get();
            std::memset(record, 0, kRecordBufferSize);
            const int32_t length = disc.discLengthMs != 0 ? disc.discLengthMs
                                                          : 600000 + static_cast<int32_t>(i) * 1000;
            const std::vector<int32_t> tracks(static_cast<size_t>(disc.trackCount), 180000);
            WriteFormatVersion(record, kRecordFormatVersion);
            WriteDiscKey(record, MakeDiscKey(length, disc.trackCount, tracks));
            WriteTextField(record, kArtistOffset, kArtistSize, disc.artist);
            WriteTextField(record, kTitleOffset, kTitleSize, disc.title);
            WriteTextField(record, kCategoryOffset, kCategorySize, disc.category);
            WriteTextField(record, kPurchaseDateOffset, kPurchaseDateSize, disc.purchaseDate);
            WriteTextField(record, kCodesOffset, kCodesSize, disc.codes);
            const std::vector<std::string> names(static_cast<size_t>(disc.trackCount), "Song");
            const size_t size = WriteTrackNames(record, kRecordBufferSize, names);
            const int stored = std::max(static_cast<int>(size), kCatalogMinRecordLength);
            if (bt3VlAdd(handle, record, stored) <= 0) {
                std::cerr << bt3ErrText() << "\n";
                written = false;
            }
        }
    }
    return bt3Close(handle) == 0 && written;
}

}  // namespace tunedex::testing
