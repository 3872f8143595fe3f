// The catalog's everyday work on the keyed record files and, side by side, the same work on
// SQLite with a table of the same four indexes, at 1 000 to 1 000 000 records of about 450
// bytes. Both sides write every record on its own, through one open: the record files with one
// call per record, SQLite with one autocommit statement per record (journal_mode=MEMORY,
// synchronous=OFF, locking_mode=EXCLUSIVE as the catalog is opened exclusively). Rows that
// read run warm (files in the page cache) and cold (files synced and dropped from the page
// cache before every iteration). Every row reports peak_MiB, the growth of the resident set.
// bench/isam/report.py turns the output into one table.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/isam/page_cache.h"
#include "bench/isam/resident_peak.h"
#include "catalog/isam/bt3.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;
using namespace tunedex::bench;
using tunedex::testing::MakeRecord;
using tunedex::testing::NumberedDisc;
using tunedex::testing::ScratchFolder;

constexpr int kSizes[] = {1000, 10000, 100000, 1000000};
constexpr int kRepetitions = 5;
// One repetition of every row at 1 000 000 records takes about nine minutes, seven of them the
// two adds; with three there a whole run takes about 37 minutes.
constexpr int kLargestSize = 1000000;
constexpr int kLargestSizeRepetitions = 3;
// The record files' cache budget, given to SQLite too.
constexpr int kCacheBudgetKiB = 64 * 1024;
constexpr uint32_t kLookUpSeed = 1994;
// A rewrite changes the first letter of the category ("Rock" in every record), not a key.
constexpr size_t kCategoryOffset = 132;
constexpr char kChangedCategoryLetter = 'J';
constexpr size_t kDiscKeyOffset = 2;
constexpr int kDiscKeyLength = 18;

enum class Order { kDiscKey, kArtist };
enum class Cache { kWarm, kCold };

// 168 fixed bytes and 150 to 413 bytes of track names, 450 on average.
std::string RecordNumber(int i) {
    return MakeRecord(NumberedDisc(i, 150 + i % 264));
}

ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

void RemoveFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) std::remove(path.c_str());
}

bool CopyFiles(const std::vector<std::string>& from, const std::vector<std::string>& to) {
    std::error_code failed;
    for (size_t i = 0; i < from.size() && !failed; ++i)
        std::filesystem::copy_file(from[i], to[i],
                                   std::filesystem::copy_options::overwrite_existing, failed);
    return !failed;
}

// Times `work` alone, once per iteration, after an untimed `prepare`; either returns false on
// a failure, which ends the row with `what` as its error. peak_MiB is the resident-set growth
// over the whole repetition.
template <class Prepare, class Work>
void Measure(benchmark::State& state, const char* what, Prepare prepare, Work work) {
    ResidentPeak peak;
    if (!peak.Start()) {
        state.SkipWithError("the resident-set high-water mark cannot be reset");
        return;
    }
    for (auto _ : state) {
        if (!prepare()) {
            state.SkipWithError("the catalog files could not be prepared");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool done = work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (!done) {
            state.SkipWithError(what);
            break;
        }
    }
    state.counters["peak_MiB"] = peak.GrowthMiB();
}

// The untimed step before each iteration of a reading row: nothing when warm, eviction when
// cold. The first eviction of a row is checked, so that a file system that ignores the advice
// cannot pass for cold.
class CacheState {
public:
    CacheState(Cache cache, std::vector<std::string> files)
        : cache_(cache), files_(std::move(files)) {}

    // Warm rows start with every page cached.
    bool Enter() {
        if (cache_ == Cache::kCold) return true;
        const CacheShare share = WarmPageCache(files_) ? MeasureCacheShare(files_) : CacheShare{};
        return share.fileBytes > 0 && share.cachedBytes * 100 >= share.fileBytes * 99;
    }

    bool BeforeIteration() {
        if (cache_ == Cache::kWarm) return true;
        if (!EvictFromPageCache(files_)) return false;
        if (checked_) return true;
        checked_ = true;
        const CacheShare share = MeasureCacheShare(files_);
        return share.fileBytes > 0 && share.cachedBytes * 100 <= share.fileBytes;
    }

private:
    Cache cache_;
    std::vector<std::string> files_;
    bool checked_ = false;
};

// ---- the record files ----

struct RecordFiles {
    static std::string Place(const std::string& name) { return Folder().BaseName("isam-" + name); }

    static std::vector<std::string> Files(const std::string& base) {
        return {base + ".nx", base + ".mp", base + ".st"};
    }

    static bool Create(const std::string& base) {
        bt3Unlink(base.c_str());
        return bt3VlCreate(base.c_str(), CatalogKeyTable, kCatalogMinRecordLength,
                           kCatalogMaxRecordLength, kCatalogGranule) == 0;
    }

    // Runs `use(handle, buffer)` between an open and a close, as every catalog action does.
    template <class Use>
    static bool WithOpen(const std::string& base, Use use) {
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        if (handle == nullptr) return false;
        char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
        const bool done = buffer != nullptr && use(handle, buffer);
        if (buffer != nullptr) bt3FreeBuff(buffer);
        return bt3Close(handle) == 0 && done;
    }

    static bool AddAll(const std::string& base, int records) {
        return WithOpen(base, [records](Bt3Handle handle, char* buffer) {
            for (int i = 0; i < records; ++i) {
                const std::string record = RecordNumber(i);
                record.copy(buffer, record.size());
                const int length = static_cast<int>(record.size());
                if (bt3VlAdd(handle, buffer, length) != length) return false;
            }
            return true;
        });
    }

    // The walk of the catalog code; `use(handle, buffer, length)` false ends it as failed.
    template <class Use>
    static int64_t WalkRecords(Bt3Handle handle, char* buffer, int index, Use use) {
        if (bt3Select(handle, index) != 0) return -1;
        int64_t walked = 0;
        for (int n = bt3Start(handle, buffer); bt3Status(handle) != kBt3AtEnd && n > 0;
             n = bt3Next(handle, buffer)) {
            if (!use(handle, buffer, n)) return -1;
            ++walked;
        }
        return walked;
    }

    static bool Walk(const std::string& base, Order order, int records) {
        const int index = order == Order::kArtist ? kArtistIndex : kDiscKeyIndex;
        return WithOpen(base, [&](Bt3Handle handle, char* buffer) {
            int64_t bytes = 0;
            const int64_t walked = WalkRecords(handle, buffer, index, [&](Bt3Handle, char*, int n) {
                bytes += n;
                return true;
            });
            benchmark::DoNotOptimize(bytes);
            return walked == records;
        });
    }

    static bool RewriteAll(const std::string& base, int records) {
        return WithOpen(base, [records](Bt3Handle handle, char* buffer) {
            const auto rewrite = [](Bt3Handle file, char* record, int n) {
                record[kCategoryOffset] = kChangedCategoryLetter;
                return bt3VlWrite(file, record, n) == n;
            };
            return WalkRecords(handle, buffer, kDiscKeyIndex, rewrite) == records;
        });
    }

    static bool LookUp(const std::string& base, const std::string& record) {
        return WithOpen(base, [&record](Bt3Handle handle, char* buffer) {
            record.copy(buffer, kDiscKeyOffset + kDiscKeyLength);
            return bt3Select(handle, kDiscKeyIndex) == 0 && bt3Find(handle, buffer) > 0;
        });
    }
};

// ---- SQLite ----

// Autocommit statements, each its own transaction, with the journal kept in memory, no syncs
// and the file lock held from the first statement to the close.
const std::string kWritePragmas =
    "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; "
    "PRAGMA cache_size=-" +
    std::to_string(kCacheBudgetKiB) + ";";
const std::string kWalkPragmas = "PRAGMA cache_size=-" + std::to_string(kCacheBudgetKiB) + ";";

struct Sqlite {
    static std::string Place(const std::string& name) {
        return Folder().Path() + "/sqlite-" + name + ".db";
    }

    static std::vector<std::string> Files(const std::string& path) { return {path}; }

    // A connection with `setup` run; null on failure.
    static sqlite3* Open(const std::string& path, const std::string& setup, int flags = 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | flags, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        return db;
    }

    static bool Create(const std::string& path) {
        std::remove(path.c_str());
        sqlite3* db = Open(path,
                           "CREATE TABLE discs(id INTEGER PRIMARY KEY, disckey BLOB UNIQUE, "
                           "artist TEXT, title TEXT, purchase TEXT, record BLOB);"
                           "CREATE INDEX by_artist ON discs(artist);"
                           "CREATE INDEX by_title ON discs(title);"
                           "CREATE INDEX by_purchase ON discs(purchase);",
                           SQLITE_OPEN_CREATE);
        return db != nullptr && sqlite3_close(db) == SQLITE_OK;
    }

    // Runs `use(db, statements)` on a connection with `pragmas`, the statements prepared
    // from `sql`, and counts the commits it makes.
    template <class Use>
    static bool WithStatements(const std::string& path, const std::string& pragmas,
                               const std::vector<const char*>& sql, Use use) {
        sqlite3* db = Open(path, pragmas);
        if (db == nullptr) return false;
        std::vector<sqlite3_stmt*> statements(sql.size(), nullptr);
        bool prepared = true;
        for (size_t i = 0; i < sql.size(); ++i)
            prepared = prepared &&
                       sqlite3_prepare_v2(db, sql[i], -1, &statements[i], nullptr) == SQLITE_OK;
        int64_t commits = 0;
        sqlite3_commit_hook(
            db,
            [](void* count) {
                ++*static_cast<int64_t*>(count);
                return 0;
            },
            &commits);
        const bool done = prepared && use(statements, commits);
        for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
        return sqlite3_close(db) == SQLITE_OK && done;
    }

    static void BindText(sqlite3_stmt* statement, int column, const std::string& record,
                         size_t offset) {
        sqlite3_bind_text(statement, column, record.c_str() + offset, -1, SQLITE_STATIC);
    }

    static bool AddAll(const std::string& path, int records) {
        return WithStatements(
            path, kWritePragmas,
            {"INSERT INTO discs(disckey, artist, title, purchase, record) VALUES(?,?,?,?,?)"},
            [records](const std::vector<sqlite3_stmt*>& statements, const int64_t& commits) {
                sqlite3_stmt* insert = statements[0];
                for (int i = 0; i < records; ++i) {
                    const std::string record = RecordNumber(i);
                    sqlite3_bind_blob(insert, 1, record.data() + kDiscKeyOffset, kDiscKeyLength,
                                      SQLITE_STATIC);
                    BindText(insert, 2, record, 20);
                    BindText(insert, 3, record, 71);
                    BindText(insert, 4, record, 153);
                    sqlite3_bind_blob(insert, 5, record.data(), static_cast<int>(record.size()),
                                      SQLITE_STATIC);
                    const bool added = sqlite3_step(insert) == SQLITE_DONE;
                    sqlite3_reset(insert);
                    if (!added) return false;
                }
                return commits == records;
            });
    }

    static bool Walk(const std::string& path, Order order, int records) {
        const char* sql = order == Order::kArtist ? "SELECT record FROM discs ORDER BY artist, id"
                                                  : "SELECT record FROM discs ORDER BY disckey";
        return WithStatements(
            path, kWalkPragmas, {sql},
            [records](const std::vector<sqlite3_stmt*>& statements, const int64_t&) {
                int64_t bytes = 0;
                int64_t walked = 0;
                while (sqlite3_step(statements[0]) == SQLITE_ROW) {
                    bytes += sqlite3_column_bytes(statements[0], 0);
                    ++walked;
                }
                benchmark::DoNotOptimize(bytes);
                return walked == records;
            });
    }

    // A walk that keeps no statement running across an update (SQLite would hold every
    // update in one transaction until it ends): each step looks up the record after the last
    // key, is reset, and the update that follows commits on its own.
    static bool RewriteAll(const std::string& path, int records) {
        return WithStatements(
            path, kWritePragmas,
            {"SELECT id, disckey, record FROM discs WHERE disckey > ?1 ORDER BY disckey LIMIT 1",
             "UPDATE discs SET record=?1 WHERE id=?2"},
            [records](const std::vector<sqlite3_stmt*>& statements, const int64_t& commits) {
                sqlite3_stmt* next = statements[0];
                sqlite3_stmt* update = statements[1];
                std::string key;
                std::string record;
                int64_t rewritten = 0;
                for (;;) {
                    sqlite3_bind_blob(next, 1, key.data(), static_cast<int>(key.size()),
                                      SQLITE_STATIC);
                    const int stepped = sqlite3_step(next);
                    if (stepped == SQLITE_ROW) {
                        const int64_t id = sqlite3_column_int64(next, 0);
                        key.assign(static_cast<const char*>(sqlite3_column_blob(next, 1)),
                                   static_cast<size_t>(sqlite3_column_bytes(next, 1)));
                        record.assign(static_cast<const char*>(sqlite3_column_blob(next, 2)),
                                      static_cast<size_t>(sqlite3_column_bytes(next, 2)));
                        sqlite3_reset(next);
                        record[kCategoryOffset] = kChangedCategoryLetter;
                        sqlite3_bind_blob(update, 1, record.data(), static_cast<int>(record.size()),
                                          SQLITE_STATIC);
                        sqlite3_bind_int64(update, 2, id);
                        const bool written = sqlite3_step(update) == SQLITE_DONE;
                        sqlite3_reset(update);
                        if (!written) return false;
                        ++rewritten;
                    } else {
                        sqlite3_reset(next);
                        if (stepped != SQLITE_DONE) return false;
                        break;
                    }
                }
                return rewritten == records && commits == records;
            });
    }

    // Default settings: one look-up reads a handful of pages.
    static bool LookUp(const std::string& path, const std::string& record) {
        return WithStatements(
            path, "", {"SELECT record FROM discs WHERE disckey=?1"},
            [&record](const std::vector<sqlite3_stmt*>& statements, const int64_t&) {
                sqlite3_bind_blob(statements[0], 1, record.data() + kDiscKeyOffset, kDiscKeyLength,
                                  SQLITE_STATIC);
                if (sqlite3_step(statements[0]) != SQLITE_ROW) return false;
                benchmark::DoNotOptimize(sqlite3_column_blob(statements[0], 0));
                return true;
            });
    }
};

// ---- the rows ----

// The catalogs that the reading rows share, one per size, synced; the last catalog of an add
// row becomes the one of its size, so that it is not built a second time.
template <class Side>
std::map<int, std::string>& SharedCatalogs() {
    static std::map<int, std::string> catalogs;
    return catalogs;
}

template <class Side>
bool Share(const std::string& place, int records) {
    const std::string shared = Side::Place("read-" + std::to_string(records));
    std::error_code failed;
    for (size_t i = 0; i < Side::Files(place).size() && !failed; ++i)
        std::filesystem::rename(Side::Files(place)[i], Side::Files(shared)[i], failed);
    if (failed || !SyncToDisk(Side::Files(shared))) return false;
    SharedCatalogs<Side>().emplace(records, shared);
    return true;
}

// The shared catalog of `records` records, built when no add row has left one; empty when
// building failed.
template <class Side>
std::string ReadCatalog(int records) {
    const auto found = SharedCatalogs<Side>().find(records);
    if (found != SharedCatalogs<Side>().end()) return found->second;
    const std::string place = Side::Place("build-" + std::to_string(records));
    if (Side::Create(place) && Side::AddAll(place, records) && Share<Side>(place, records))
        return SharedCatalogs<Side>()[records];
    RemoveFiles(Side::Files(place));
    return "";
}

template <class Side>
void AddRow(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string place = Side::Place("add-" + std::to_string(records));
    Measure(
        state, "an add failed", [&] { return Side::Create(place); },
        [&] { return Side::AddAll(place, records); });
    if (state.error_occurred() || SharedCatalogs<Side>().count(records) != 0 ||
        !Share<Side>(place, records))
        RemoveFiles(Side::Files(place));
}

// Each iteration rewrites a fresh copy of the shared catalog, synced and still cached.
template <class Side>
void RewriteRow(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string source = ReadCatalog<Side>(records);
    const std::string place = Side::Place("rewrite-" + std::to_string(records));
    const auto prepare = [&] {
        return !source.empty() && CopyFiles(Side::Files(source), Side::Files(place)) &&
               SyncToDisk(Side::Files(place));
    };
    Measure(state, "a rewrite failed", prepare, [&] { return Side::RewriteAll(place, records); });
    RemoveFiles(Side::Files(place));
}

template <class Side>
void WalkRow(benchmark::State& state, Order order, Cache cache) {
    const int records = static_cast<int>(state.range(0));
    const std::string place = ReadCatalog<Side>(records);
    CacheState cacheState(cache, Side::Files(place));
    if (place.empty() || !cacheState.Enter()) {
        state.SkipWithError("the catalog could not be built or cached");
        return;
    }
    Measure(
        state, "a walk missed records", [&] { return cacheState.BeforeIteration(); },
        [&] { return Side::Walk(place, order, records); });
}

// The look-up action: open, find one disc by its key, close. Both sides look up the same
// sequence of random discs.
template <class Side>
void LookUpRow(benchmark::State& state, Cache cache) {
    const int records = static_cast<int>(state.range(0));
    const std::string place = ReadCatalog<Side>(records);
    CacheState cacheState(cache, Side::Files(place));
    if (place.empty() || !cacheState.Enter()) {
        state.SkipWithError("the catalog could not be built or cached");
        return;
    }
    std::mt19937 random(kLookUpSeed);
    std::uniform_int_distribution<int> discs(0, records - 1);
    std::string record;
    const auto prepare = [&] {
        record = RecordNumber(discs(random));
        return cacheState.BeforeIteration();
    };
    Measure(state, "a look-up did not find its disc", prepare,
            [&] { return Side::LookUp(place, record); });
}

// Names are work/side/cache/records; "new" is an empty catalog.
template <class Side>
void RegisterSide(const std::string& side, int records) {
    const auto add = [&](const std::string& work, const char* cache, auto function) {
        benchmark::RegisterBenchmark((work + "/" + side + "/" + cache).c_str(), function)
            ->Arg(records)
            ->Repetitions(records == kLargestSize ? kLargestSizeRepetitions : kRepetitions)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    add("add", "new", AddRow<Side>);
    add("rewrite", "warm", RewriteRow<Side>);
    for (Cache cache : {Cache::kWarm, Cache::kCold}) {
        const char* state = cache == Cache::kWarm ? "warm" : "cold";
        add("walk_artist", state,
            [cache](benchmark::State& s) { WalkRow<Side>(s, Order::kArtist, cache); });
        add("walk_disckey", state,
            [cache](benchmark::State& s) { WalkRow<Side>(s, Order::kDiscKey, cache); });
        add("lookup", state, [cache](benchmark::State& s) { LookUpRow<Side>(s, cache); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int records : kSizes) {
        RegisterSide<RecordFiles>("isam", records);
        RegisterSide<Sqlite>("sqlite", records);
    }
    benchmark::AddCustomContext("records", "318 to 581 bytes, 450 on average");
    benchmark::AddCustomContext("isam",
                                "one open per row iteration, exclusive read-write as the "
                                "catalog is opened; one library call per record");
    benchmark::AddCustomContext("sqlite add, rewrite",
                                kWritePragmas + " One autocommit statement per record.");
    benchmark::AddCustomContext("sqlite walks", kWalkPragmas);
    benchmark::AddCustomContext("sqlite look-up", "default settings");
    benchmark::AddCustomContext("cache states",
                                "new: an empty catalog; warm: every file in the page cache "
                                "(rewrite: a fresh synced copy); cold: fsync and "
                                "posix_fadvise(DONTNEED) on every file before every iteration, "
                                "untimed");
    benchmark::AddCustomContext("peak_MiB",
                                "VmHWM growth over a repetition, the mark reset "
                                "through /proc/self/clear_refs");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
