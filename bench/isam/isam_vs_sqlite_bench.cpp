// The catalog's everyday work on the keyed record files and, side by side, the same work on
// SQLite with a table of the same four indexes. Every change is in the files when its call
// returns on both sides (SQLite: one statement per change, synchronous=OFF, so the operating
// system's cache holds it, as with the record files). Ends with a table of time ratios.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/isam/bt3.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;
using tunedex::testing::MakeRecord;
using tunedex::testing::NumberedDisc;
using tunedex::testing::ScratchFolder;

constexpr int kSizes[] = {1000, 10000, 100000};

std::string RecordNumber(int i) {
    return MakeRecord(NumberedDisc(i, 150 + i % 200));
}

ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

// The catalog of `records` records at `path`, written by `addAll` on first use.
const std::string& BuiltOnce(std::map<int, std::string>& built, int records,
                             const std::string& path, void (*addAll)(const std::string&, int)) {
    auto found = built.find(records);
    if (found == built.end()) {
        addAll(path, records);
        found = built.emplace(records, path).first;
    }
    return found->second;
}

// Look-ups of one disc after another; `lookUp(number, atPeak)` calls atPeak while it holds the
// most. Reports the heap bytes one look-up holds beyond what was in use before it.
template <class LookUp>
void MeasureLookUps(benchmark::State& state, LookUp lookUp) {
    const int records = static_cast<int>(state.range(0));
    int next = 0;
    size_t heldBytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        lookUp(next, [&] { heldBytes = std::max(heldBytes, mallinfo2().uordblks - before); });
        next = (next + 7919) % records;
    }
    state.counters["heap_bytes"] = static_cast<double>(heldBytes);
}

// A new first letter for every renaming run, so that no run rewrites what is there already
// (SQLite skips rows that do not change).
char NextCategoryLetter() {
    static int runs = 0;
    return static_cast<char>('A' + runs++ % 26);
}

// ---- the record files ----

std::string IsamBase(int records, const char* purpose) {
    return Folder().BaseName("isam-" + std::string(purpose) + "-" + std::to_string(records));
}

void IsamAddAll(const std::string& base, int records) {
    bt3Unlink(base.c_str());
    bt3VlCreate(base.c_str(), CatalogKeyTable, kCatalogMinRecordLength, kCatalogMaxRecordLength,
                kCatalogGranule);
    Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
    char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
    for (int i = 0; i < records; ++i) {
        const std::string record = RecordNumber(i);
        record.copy(buffer, record.size());
        bt3VlAdd(handle, buffer, static_cast<int>(record.size()));
    }
    bt3FreeBuff(buffer);
    bt3Close(handle);
}

const std::string& IsamCatalog(int records) {
    static std::map<int, std::string> built;
    return BuiltOnce(built, records, IsamBase(records, "read"), IsamAddAll);
}

void IsamLookUp(benchmark::State& state) {
    const std::string& base = IsamCatalog(static_cast<int>(state.range(0)));
    MeasureLookUps(state, [&base](int number, auto atPeak) {
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
        RecordNumber(number).copy(buffer, 20);
        bt3Select(handle, kDiscKeyIndex);
        benchmark::DoNotOptimize(bt3Find(handle, buffer));
        atPeak();
        bt3FreeBuff(buffer);
        bt3Close(handle);
    });
}

void IsamWalk(benchmark::State& state) {
    const std::string& base = IsamCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
        bt3Select(handle, kArtistIndex);
        int64_t bytes = 0;
        for (int n = bt3Start(handle, buffer); bt3Status(handle) != kBt3AtEnd && n > 0;
             n = bt3Next(handle, buffer)) {
            bytes += n;
        }
        benchmark::DoNotOptimize(bytes);
        bt3FreeBuff(buffer);
        bt3Close(handle);
    }
}

void IsamAdd(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) IsamAddAll(IsamBase(records, "add"), records);
}

void IsamRewrite(benchmark::State& state) {
    const std::string& base = IsamCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const char letter = NextCategoryLetter();
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
        bt3Select(handle, kArtistIndex);
        for (int n = bt3Start(handle, buffer); bt3Status(handle) != kBt3AtEnd && n > 0;
             n = bt3Next(handle, buffer)) {
            buffer[132] = letter;  // the category's first letter
            bt3VlWrite(handle, buffer, n);
        }
        bt3FreeBuff(buffer);
        bt3Close(handle);
    }
}

// ---- SQLite ----

std::string SqlitePath(int records, const char* purpose) {
    return Folder().Path() + "/sqlite-" + purpose + "-" + std::to_string(records) + ".db";
}

sqlite3* SqliteOpen(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    return db;
}

void SqliteAddAll(const std::string& path, int records) {
    std::remove(path.c_str());
    sqlite3* db = SqliteOpen(path);
    sqlite3_exec(db,
                 "CREATE TABLE discs(id INTEGER PRIMARY KEY, disckey BLOB UNIQUE, artist TEXT, "
                 "title TEXT, purchase TEXT, record BLOB);"
                 "CREATE INDEX by_artist ON discs(artist);"
                 "CREATE INDEX by_title ON discs(title);"
                 "CREATE INDEX by_purchase ON discs(purchase);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO discs(disckey, artist, title, purchase, record) VALUES(?,?,?,?,?)", -1,
        &insert, nullptr);
    for (int i = 0; i < records; ++i) {
        const std::string record = RecordNumber(i);
        sqlite3_bind_blob(insert, 1, record.data() + 2, 18, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, record.c_str() + 20, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, record.c_str() + 71, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, record.c_str() + 153, -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 5, record.data(), static_cast<int>(record.size()),
                          SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

const std::string& SqliteCatalog(int records) {
    static std::map<int, std::string> built;
    return BuiltOnce(built, records, SqlitePath(records, "read"), SqliteAddAll);
}

void SqliteLookUp(benchmark::State& state) {
    const std::string& path = SqliteCatalog(static_cast<int>(state.range(0)));
    MeasureLookUps(state, [&path](int number, auto atPeak) {
        sqlite3* db = SqliteOpen(path);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT record FROM discs WHERE disckey=?", -1, &select, nullptr);
        const std::string record = RecordNumber(number);
        sqlite3_bind_blob(select, 1, record.data() + 2, 18, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_blob(select, 0));
        atPeak();
        sqlite3_finalize(select);
        sqlite3_close(db);
    });
}

void SqliteWalk(benchmark::State& state) {
    const std::string& path = SqliteCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sqlite3* db = SqliteOpen(path);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT record FROM discs ORDER BY artist, id", -1, &select,
                           nullptr);
        int64_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) bytes += sqlite3_column_bytes(select, 0);
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
}

void SqliteAdd(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) SqliteAddAll(SqlitePath(records, "add"), records);
}

void SqliteRewrite(benchmark::State& state) {
    const std::string& path = SqliteCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const char letter = NextCategoryLetter();
        sqlite3* db = SqliteOpen(path);
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, record FROM discs ORDER BY artist, id", -1, &select,
                           nullptr);
        sqlite3_prepare_v2(db, "UPDATE discs SET record=? WHERE id=?", -1, &update, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::string record(static_cast<const char*>(sqlite3_column_blob(select, 1)),
                               static_cast<size_t>(sqlite3_column_bytes(select, 1)));
            record[132] = letter;
            sqlite3_bind_blob(update, 1, record.data(), static_cast<int>(record.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, sqlite3_column_int64(select, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
}

// ---- the table of ratios ----

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // One figure per benchmark: the median when it was repeated, else its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            // "add/isam/1000/iterations:1" is filed as "add/isam/1000".
            std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (median || !medians_.count(name)) times_[name] = run.GetAdjustedRealTime();
            if (median) medians_.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf(
            "\nrecord files / SQLite, real time (below 1.0: the record files are faster)\n");
        std::printf("%-10s %10s %10s %10s\n", "work", "1000", "10000", "100000");
        for (const char* work : {"lookup", "walk", "add", "rewrite"}) {
            std::printf("%-10s", work);
            for (int size : kSizes) {
                const auto isam = times_.find(std::string(work) + "/isam/" + std::to_string(size));
                const auto sqlite =
                    times_.find(std::string(work) + "/sqlite/" + std::to_string(size));
                if (isam == times_.end() || sqlite == times_.end())
                    std::printf(" %10s", "-");
                else
                    std::printf(" %10.2f", isam->second / sqlite->second);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

void Register(const char* name, void (*function)(benchmark::State&), bool once) {
    for (int size : kSizes) {
        auto* benchmark =
            benchmark::RegisterBenchmark(name, function)->Arg(size)->Unit(benchmark::kMicrosecond);
        if (once) benchmark->Iterations(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register("lookup/isam", IsamLookUp, false);
    Register("lookup/sqlite", SqliteLookUp, false);
    Register("walk/isam", IsamWalk, false);
    Register("walk/sqlite", SqliteWalk, false);
    Register("add/isam", IsamAdd, true);
    Register("add/sqlite", SqliteAdd, true);
    Register("rewrite/isam", IsamRewrite, true);
    Register("rewrite/sqlite", SqliteRewrite, true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
