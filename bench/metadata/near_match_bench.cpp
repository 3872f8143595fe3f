// The near-match search of a new disc over a 100 000-record catalog: one opening, one walk
// over the disc keys, one close. The disc is like none of the records, so every key is
// compared (the longest search). Half the records have the disc's
// track count and first track lengths within the tolerance; their disc lengths are not.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "catalog/metadata/near_match.h"
#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/isam/numbered_catalog.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;
using tunedex::testing::MakeRecord;
using tunedex::testing::NumberedDisc;
using tunedex::testing::ScratchFolder;
using tunedex::testing::WriteCatalogOfRecords;

constexpr int kRecords = 100000;
const DiscKey kNewDisc{1000000, 12, {200000, 180000, 240000}};

const std::string& Catalog() {
    static ScratchFolder folder;
    static const std::string base = [] {
        const std::string name = folder.BaseName();
        WriteCatalogOfRecords(name, kRecords, [](int i) {
            std::string record = MakeRecord(NumberedDisc(i, 150 + i % 264));
            const std::int16_t tracks = i % 2 == 0 ? kNewDisc.trackCount : 9;
            WriteDiscKey(record.data(),
                         DiscKey{2000000 + i * 7, tracks, {200000 + i % 3, 180000, 240000}});
            return record;
        });
        return name;
    }();
    return base;
}

void BM_NearMatchOverTheWholeCatalog(benchmark::State& state) {
    const std::string& base = Catalog();
    for (auto _ : state) {
        const auto found = FindNearMatch(base, kNewDisc);
        if (found) std::abort();
        benchmark::DoNotOptimize(found);
    }
    state.counters["records"] = kRecords;
    state.counters["records/s"] =
        benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_NearMatchOverTheWholeCatalog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
