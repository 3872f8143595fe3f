// Writes the fuzzer's seed corpus: catalogs as the tests make them, empty, small and grown
// with deletions and rewrites so that every list and tree shape occurs (the largest has a
// disc-key index three levels deep), one file each.

#include <cstdio>
#include <fstream>
#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/storage/catalog_storage.h"
#include "fuzz/packed_catalog.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;

bool WriteSeed(const std::string& folder, int records, int deleteEvery, const std::string& out) {
    const std::string base = folder + "/seed";
    bt3Unlink(base.c_str());
    if (bt3VlCreate(base.c_str(), CatalogKeyTable, kCatalogMinRecordLength, kCatalogMaxRecordLength,
                    kCatalogGranule) != 0) {
        return false;
    }
    Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
    if (handle == nullptr) return false;
    char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
    for (int i = 0; i < records; ++i) {
        const std::string record =
            tunedex::testing::MakeRecord(tunedex::testing::NumberedDisc(i, i % 9 * 37));
        record.copy(buffer, record.size());
        bt3VlAdd(handle, buffer, static_cast<int>(record.size()));
        if (deleteEvery > 0 && i % deleteEvery == deleteEvery - 1) bt3Delete(handle);
        if (i % 5 == 2) bt3VlWrite(handle, buffer, static_cast<int>(record.size()) + 70);
    }
    bt3FreeBuff(buffer);
    bt3Close(handle);
    std::ofstream(out, std::ios::binary) << tunedex::fuzzing::PackCatalog(base);
    bt3Unlink(base.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Seed {
        int records;
        int deleteEvery;
    } const seeds[] = {{0, 0}, {1, 0}, {15, 0}, {40, 3}, {90, 4}, {120, 2}, {150, 0}};
    int number = 0;
    for (const Seed& seed : seeds) {
        if (!WriteSeed(folder, seed.records, seed.deleteEvery,
                       folder + "/seed-" + std::to_string(number++))) {
            std::fprintf(stderr, "could not write seed %d: %s\n", number, bt3ErrText());
            return 1;
        }
    }
    return 0;
}
