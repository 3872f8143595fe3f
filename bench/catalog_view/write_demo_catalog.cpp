// Writes a catalog to try the catalog view on:
//   write_demo_catalog BASENAME [RECORDS [RECORDED_EVERY]]
// BASENAME is the catalog's path without extension; its folder gets "sounds" with the wave
// files of every RECORDED_EVERY-th disc (default 400 records, every 40th recorded).

#include <cstdio>
#include <cstdlib>

#include "bench/catalog_view/generated_catalog.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BASENAME [RECORDS [RECORDED_EVERY]]\n", argv[0]);
        return 2;
    }
    tunedex::GeneratedCatalog catalog{400, 40};
    if (argc > 2) catalog.records = std::atoi(argv[2]);
    if (argc > 3) catalog.recordedEvery = std::atoi(argv[3]);
    return tunedex::WriteGeneratedCatalog(argv[1], catalog) ? 0 : 1;
}
