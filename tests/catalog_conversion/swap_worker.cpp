// The conversion and Save catalog as in a process of their own, for the script that kills
// them at random instants (scripts/swap_kill_runs.sh), and the look the next start takes.
//
//   swap_worker old BASE COUNT          a catalog of COUNT version-100 records
//   swap_worker new BASE FIRST COUNT    a catalog of sample discs FIRST .. FIRST+COUNT-1
//   swap_worker convert BASE            converts BASE
//   swap_worker saveas FROM TO          saves FROM as TO
//   swap_worker check BASE              opens BASE as the next start does and prints
//                                       "records N v100 A v200 B first F leftovers L"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/conversion/catalog_conversion.h"
#include "catalog/record/catalog_record.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/transfer/catalog_files.h"
#include "platform/message_box.h"
#include "tests/catalog_conversion/old_records.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;
using namespace tunedex::testing;

int Plant(const std::string& base, int first, int count, bool old) {
    CatalogStorage storage;
    if (OpenCatalog(storage, base) != 0) return 1;
    const RecordBuffer buffer = TakeRecordBuffer(storage.catalogHandle);
    for (int number = first; number < first + count; ++number) {
        const std::string record = old ? OldRecord(number) : MakeRecord(NumberedDisc(number));
        record.copy(buffer.get(), record.size());
        if (bt3VlAdd(storage.catalogHandle, buffer.get(), static_cast<int>(record.size())) <= 0) {
            return 1;
        }
    }
    CloseCatalog(storage);
    return storage.catalogIsOpen ? 1 : 0;
}

// Files in the catalog's folder that are not its own three, its journal or proc.id.
int Leftovers(const std::string& base) {
    const std::filesystem::path path(base);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        const std::string own = path.filename().string();
        if (name == "proc.id" || name == own + ".st" || name == own + ".nx" ||
            name == own + ".mp" || name == own + ".jn") {
            continue;
        }
        std::printf("left: %s\n", name.c_str());
        ++count;
    }
    return count;
}

int Check(const std::string& base) {
    CatalogStorage storage;
    if (OpenCatalog(storage, base) != 0) {
        std::printf("unopened\n");
        return 1;
    }
    const RecordBuffer buffer = TakeRecordBuffer(storage.catalogHandle);
    Bt3Handle handle = storage.catalogHandle;
    bt3Select(handle, kDiscKeyIndex);
    long records = 0, old = 0, current = 0, first = -1;
    int length = bt3Start(handle, buffer.get());
    for (; length > 0 && bt3Status(handle) != kBt3AtEnd; length = bt3Next(handle, buffer.get())) {
        ++records;
        const int version = ReadFormatVersion(buffer.get());
        old += version == 100;
        current += version == 200;
        // The sample disc's number, from its disc length (DiscKey's first field).
        const long number = ReadDiscKey(buffer.get()).discLengthMs - 1000000;
        if (first < 0 || number < first) first = number;
    }
    const bool walked = length >= 0 && records == bt3Count(handle);
    CloseCatalog(storage);
    std::printf("records %ld v100 %ld v200 %ld first %ld leftovers %d%s\n", records, old, current,
                first, Leftovers(base), walked ? "" : " unreadable");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Every box is told on standard error and answered with its last button (OK or Cancel).
    SetMessageBoxHandler([](const MessageBoxRequest& request) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return (request.flags & kMessageBoxButtonMask) == MB_OK ? IDOK : IDCANCEL;
    });
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "old" && argc == 4) return Plant(argv[2], 1, std::atoi(argv[3]), true);
    if (mode == "new" && argc == 5) {
        return Plant(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), false);
    }
    if (mode == "convert" && argc == 3) {
        const std::string base = argv[2];
        ConversionContext context{base, "20270103", {}};
        return ConvertCatalog(context).Failed() ? 1 : 0;
    }
    if (mode == "saveas" && argc == 4) return CopyCatalogFiles(argv[2], argv[3]).empty() ? 0 : 1;
    if (mode == "check" && argc == 3) return Check(argv[2]);
    std::fprintf(stderr, "usage: see the head of swap_worker.cpp\n");
    return 2;
}
