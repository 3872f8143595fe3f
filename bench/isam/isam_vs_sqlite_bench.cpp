// The catalog's everyday work on the keyed record files and, side by side, the same work on two
// SQLite databases with a table of the same four indexes, at 1 000 to 1 000 000 records of
// about 450 bytes. Each repetition of a row runs every side once, the sides taking turns at
// going first, so that a busy neighbour or a warming disk weighs on all of them alike.
//
// SQLite "fast" has no safety: journal in memory, no syncs. SQLite "WAL" is what a user who
// wants crash safety picks: journal_mode=WAL with synchronous=NORMAL. Both write in
// transactions of 1 000 records; the record files commit the adds and rewrites in groups of
// 1 000 too, as the import and the catalog-wide rewrites do, each group all or nothing and
// lasting a power loss.
//
// Rows that read run warm (files in the page cache) and cold (synced and dropped from the
// cache before each side's turn). The artists are spread over the records by a hash; the walk
// in artist order also runs on the sweep layout (artist = number mod 97, so that the walk is 97
// forward sweeps over the store). At the end the program prints its table: medians, ratios,
// the largest growth of the resident set of each side, and the load average.
//
//   isam_vs_sqlite_bench [--sizes=1000,10000] [--repetitions=N] [benchmark options]

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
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
using Clock = std::chrono::steady_clock;
using tunedex::testing::MakeRecord;
using tunedex::testing::NumberedDisc;
using tunedex::testing::ScratchFolder;

constexpr int kLeastRepetitions = 5;
// The record files' cache budget, given to SQLite too.
constexpr int kCacheBudgetKiB = 64 * 1024;
constexpr int kTransactionRecords = 1000;
constexpr uint32_t kLookUpSeed = 1994;
constexpr int kLookUpsPerTurn = 20;
// A rewrite changes the first letter of the category ("Rock" in every record), not a key.
constexpr size_t kCategoryOffset = 132;
constexpr char kChangedCategoryLetter = 'J';
constexpr size_t kDiscKeyOffset = 2;
constexpr int kDiscKeyLength = 18;
constexpr int kArtists = 97;

enum class Layout { kHashed, kSweep };
enum class Cache { kNew, kWarm, kCold };
enum class Work { kAdd, kRewrite, kWalkArtist, kWalkDiscKey, kLookUp };

const char* NameOf(Layout layout) {
    return layout == Layout::kHashed ? "hashed" : "sweep";
}
const char* NameOf(Cache cache) {
    return cache == Cache::kNew ? "new" : cache == Cache::kWarm ? "warm" : "cold";
}
const char* NameOf(Work work) {
    constexpr const char* kNames[] = {"add", "rewrite", "walk_artist", "walk_disckey", "lookup"};
    return kNames[static_cast<int>(work)];
}

uint32_t Mixed(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// 168 fixed bytes and 150 to 413 bytes of track names, 450 on average.
std::string RecordNumber(int i, Layout layout) {
    testing::SampleDisc disc = NumberedDisc(i, 150 + i % 264);
    if (layout == Layout::kHashed) {
        char artist[32];
        std::snprintf(artist, sizeof artist, "Artist %03u",
                      Mixed(static_cast<uint32_t>(i)) % kArtists);
        disc.artist = artist;
    }
    return MakeRecord(disc);
}

ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

bool CopyFiles(const std::vector<std::string>& from, const std::vector<std::string>& to) {
    std::error_code failed;
    for (size_t i = 0; i < from.size() && !failed; ++i)
        std::filesystem::copy_file(from[i], to[i],
                                   std::filesystem::copy_options::overwrite_existing, failed);
    return !failed;
}

void RemoveFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) std::remove(path.c_str());
}

// ---- the sides ----

// One side of a comparison: where its catalogs lie and how it does each work; every work
// returns false on a failure.
struct Side {
    const char* name = "";
    std::function<std::vector<std::string>(const std::string& place)> files;
    std::function<bool(const std::string& place)> create;
    std::function<bool(const std::string& place, int records, Layout layout)> addAll;
    std::function<bool(const std::string& place, int records)> rewriteAll;
    std::function<bool(const std::string& place, int index, int records)> walk;
    std::function<bool(const std::string& place, const std::vector<std::string>& discs)> lookUp;
};

// Runs `use(handle, buffer)` between an open and a close, as every catalog action does.
template <class Use>
bool WithOpen(const std::string& base, int mode, Use use) {
    Bt3Handle handle = bt3Open(base.c_str(), mode);
    if (handle == nullptr) return false;
    char* buffer = bt3GetBuff(handle, kCatalogMaxRecordLength);
    const bool done = buffer != nullptr && use(handle, buffer);
    if (buffer != nullptr) bt3FreeBuff(buffer);
    return bt3Close(handle) == 0 && done;
}

// The walk of the catalog code; `use(handle, buffer, length)` false ends it as failed.
template <class Use>
int64_t WalkRecords(Bt3Handle handle, char* buffer, int index, Use use) {
    if (bt3Select(handle, index) != 0) return -1;
    int64_t walked = 0;
    for (int n = bt3Start(handle, buffer); bt3Status(handle) != kBt3AtEnd && n > 0;
         n = bt3Next(handle, buffer)) {
        if (!use(handle, buffer, n)) return -1;
        ++walked;
    }
    return walked;
}

Side RecordFiles() {
    Side side;
    side.name = "isam";
    side.files = [](const std::string& base) {
        return std::vector<std::string>{base + ".nx", base + ".mp", base + ".st"};
    };
    side.create = [](const std::string& base) {
        bt3Unlink(base.c_str());
        return bt3VlCreate(base.c_str(), CatalogKeyTable, kCatalogMinRecordLength,
                           kCatalogMaxRecordLength, kCatalogGranule) == 0;
    };
    side.addAll = [](const std::string& base, int records, Layout layout) {
        return WithOpen(base, kCatalogOpenMode, [&](Bt3Handle handle, char* buffer) {
            if (bt3GroupCommits(handle) != 0) return false;
            for (int i = 0; i < records; ++i) {
                const std::string record = RecordNumber(i, layout);
                record.copy(buffer, record.size());
                const int length = static_cast<int>(record.size());
                if (bt3VlAdd(handle, buffer, length) != length) return false;
            }
            return true;
        });
    };
    side.rewriteAll = [](const std::string& base, int records) {
        return WithOpen(base, kCatalogOpenMode, [records](Bt3Handle handle, char* buffer) {
            const auto rewrite = [](Bt3Handle file, char* record, int n) {
                record[kCategoryOffset] = kChangedCategoryLetter;
                return bt3VlWrite(file, record, n) == n;
            };
            return bt3GroupCommits(handle) == 0 &&
                   WalkRecords(handle, buffer, kDiscKeyIndex, rewrite) == records;
        });
    };
    // Reading actions open for reading only, as the program's do.
    side.walk = [](const std::string& base, int index, int records) {
        return WithOpen(base, kCatalogReadOnlyMode, [&](Bt3Handle handle, char* buffer) {
            int64_t bytes = 0;
            const int64_t walked = WalkRecords(handle, buffer, index, [&](Bt3Handle, char*, int n) {
                bytes += n;
                return true;
            });
            benchmark::DoNotOptimize(bytes);
            return walked == records;
        });
    };
    side.lookUp = [](const std::string& base, const std::vector<std::string>& discs) {
        for (const std::string& record : discs) {
            const bool found =
                WithOpen(base, kCatalogReadOnlyMode, [&record](Bt3Handle handle, char* buffer) {
                    record.copy(buffer, kDiscKeyOffset + kDiscKeyLength);
                    return bt3Select(handle, kDiscKeyIndex) == 0 && bt3Find(handle, buffer) > 0;
                });
            if (!found) return false;
        }
        return true;
    };
    return side;
}

// A connection with `setup` run; null on failure.
sqlite3* OpenDatabase(const std::string& path, const std::string& setup, int flags = 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | flags, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Runs `use(statements, commits)` on a connection with `pragmas` and the statements prepared
// from `sql`; `commits` counts the commits it makes.
template <class Use>
bool WithStatements(const std::string& path, const std::string& pragmas,
                    const std::vector<const char*>& sql, Use use) {
    sqlite3* db = OpenDatabase(path, pragmas);
    if (db == nullptr) return false;
    std::vector<sqlite3_stmt*> statements(sql.size(), nullptr);
    bool prepared = true;
    for (size_t i = 0; i < sql.size(); ++i)
        prepared =
            prepared && sqlite3_prepare_v2(db, sql[i], -1, &statements[i], nullptr) == SQLITE_OK;
    int64_t commits = 0;
    sqlite3_commit_hook(
        db,
        [](void* count) {
            ++*static_cast<int64_t*>(count);
            return 0;
        },
        &commits);
    const auto execute = [db](const char* statement) {
        return sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    const bool done = prepared && use(statements, commits, execute);
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    return sqlite3_close(db) == SQLITE_OK && done;
}

// Runs `step(i)` for i in [0, count), in transactions of kTransactionRecords records.
template <class Step, class Execute>
bool InTransactions(int count, Execute execute, Step step) {
    for (int i = 0; i < count; ++i) {
        if (i % kTransactionRecords == 0 && !execute("BEGIN")) return false;
        if (!step(i)) return false;
        const bool last = i + 1 == count || (i + 1) % kTransactionRecords == 0;
        if (last && !execute("COMMIT")) return false;
    }
    return true;
}

void BindText(sqlite3_stmt* statement, int column, const std::string& record, size_t offset) {
    sqlite3_bind_text(statement, column, record.c_str() + offset, -1, SQLITE_STATIC);
}

bool StepOnce(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

int64_t Commits(int records) {
    return (records + kTransactionRecords - 1) / kTransactionRecords;
}

Side Sqlite(const char* name, const std::string& pragmas) {
    Side side;
    side.name = name;
    side.files = [](const std::string& path) { return std::vector<std::string>{path}; };
    side.create = [pragmas](const std::string& path) {
        RemoveFiles({path, path + "-wal", path + "-shm"});
        sqlite3* db = OpenDatabase(path,
                                   pragmas +
                                       "CREATE TABLE discs(id INTEGER PRIMARY KEY, disckey BLOB "
                                       "UNIQUE, artist TEXT, title TEXT, purchase TEXT, record "
                                       "BLOB); CREATE INDEX by_artist ON discs(artist);"
                                       "CREATE INDEX by_title ON discs(title);"
                                       "CREATE INDEX by_purchase ON discs(purchase);",
                                   SQLITE_OPEN_CREATE);
        return db != nullptr && sqlite3_close(db) == SQLITE_OK;
    };
    side.addAll = [pragmas](const std::string& path, int records, Layout layout) {
        return WithStatements(
            path, pragmas,
            {"INSERT INTO discs(disckey, artist, title, purchase, record) VALUES(?,?,?,?,?)"},
            [&](const std::vector<sqlite3_stmt*>& statements, const int64_t& commits,
                auto execute) {
                sqlite3_stmt* insert = statements[0];
                std::string record;
                const bool added = InTransactions(records, execute, [&](int i) {
                    record = RecordNumber(i, layout);
                    sqlite3_bind_blob(insert, 1, record.data() + kDiscKeyOffset, kDiscKeyLength,
                                      SQLITE_STATIC);
                    BindText(insert, 2, record, 20);
                    BindText(insert, 3, record, 71);
                    BindText(insert, 4, record, 153);
                    sqlite3_bind_blob(insert, 5, record.data(), static_cast<int>(record.size()),
                                      SQLITE_STATIC);
                    return StepOnce(insert);
                });
                return added && commits == Commits(records);
            });
    };
    // A walk in disc-key order that keeps no statement running across an update: each step
    // looks up the record after the last key and is reset before the update.
    side.rewriteAll = [pragmas](const std::string& path, int records) {
        return WithStatements(
            path, pragmas,
            {"SELECT id, disckey, record FROM discs WHERE disckey > ?1 ORDER BY disckey LIMIT 1",
             "UPDATE discs SET record=?1 WHERE id=?2"},
            [&](const std::vector<sqlite3_stmt*>& statements, const int64_t& commits,
                auto execute) {
                sqlite3_stmt* next = statements[0];
                sqlite3_stmt* update = statements[1];
                std::string key;
                std::string record;
                const bool rewritten =
                    InTransactions(records, execute, [&](int) {
                        sqlite3_bind_blob(next, 1, key.data(), static_cast<int>(key.size()),
                                          SQLITE_STATIC);
                        if (sqlite3_step(next) != SQLITE_ROW) {
                            sqlite3_reset(next);
                            return false;
                        }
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
                        return StepOnce(update);
                    });
                return rewritten && commits == Commits(records);
            });
    };
    const std::string readPragmas = "PRAGMA cache_size=-" + std::to_string(kCacheBudgetKiB) + ";";
    side.walk = [readPragmas](const std::string& path, int index, int records) {
        const char* sql = index == kArtistIndex ? "SELECT record FROM discs ORDER BY artist, id"
                                                : "SELECT record FROM discs ORDER BY disckey";
        return WithStatements(
            path, readPragmas, {sql},
            [records](const std::vector<sqlite3_stmt*>& statements, const int64_t&, auto) {
                int64_t bytes = 0;
                int64_t walked = 0;
                while (sqlite3_step(statements[0]) == SQLITE_ROW) {
                    bytes += sqlite3_column_bytes(statements[0], 0);
                    ++walked;
                }
                benchmark::DoNotOptimize(bytes);
                return walked == records;
            });
    };
    // Default settings, a connection per look-up as the catalog's open per action.
    side.lookUp = [](const std::string& path, const std::vector<std::string>& discs) {
        for (const std::string& record : discs) {
            const bool found = WithStatements(
                path, "", {"SELECT record FROM discs WHERE disckey=?1"},
                [&record](const std::vector<sqlite3_stmt*>& statements, const int64_t&, auto) {
                    sqlite3_bind_blob(statements[0], 1, record.data() + kDiscKeyOffset,
                                      kDiscKeyLength, SQLITE_STATIC);
                    if (sqlite3_step(statements[0]) != SQLITE_ROW) return false;
                    benchmark::DoNotOptimize(sqlite3_column_blob(statements[0], 0));
                    return true;
                });
            if (!found) return false;
        }
        return true;
    };
    return side;
}

const std::string kFastPragmas =
    "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=MEMORY; "
    "PRAGMA synchronous=OFF; PRAGMA cache_size=-" +
    std::to_string(kCacheBudgetKiB) + ";";
const std::string kWalPragmas =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
    "PRAGMA cache_size=-" +
    std::to_string(kCacheBudgetKiB) + ";";

std::vector<Side>& Sides() {
    static std::vector<Side> sides{RecordFiles(), Sqlite("sqlite_fast", kFastPragmas),
                                   Sqlite("sqlite_wal", kWalPragmas)};
    return sides;
}

std::string Place(const Side& side, const std::string& name) {
    const std::string base = Folder().Path() + "/" + side.name + "-" + name;
    return side.name == std::string("isam") ? base : base + ".db";
}

// ---- the shared catalogs, built once per run ----

// The catalog every reading row and every rewrite of one side, layout and size starts from;
// empty when it could not be built.
const std::string& SharedCatalog(const Side& side, Layout layout, int records) {
    static std::map<std::string, std::string> built;
    const std::string name = std::string("read-") + NameOf(layout) + "-" + std::to_string(records);
    const auto found = built.find(side.name + name);
    if (found != built.end()) return found->second;
    std::string place = Place(side, name);
    if (!side.create(place) || !side.addAll(place, records, layout) ||
        !SyncToDisk(side.files(place))) {
        RemoveFiles(side.files(place));
        place.clear();
    }
    return built.emplace(side.name + name, place).first->second;
}

// ---- measuring ----

struct Turn {
    std::vector<double> seconds;
    double peakMiB = 0;
};

struct Row {
    Row(Work w, Layout l, Cache c, int n) : work(w), layout(l), cache(c), records(n) {}

    Work work;
    Layout layout;
    Cache cache;
    int records;
    std::vector<Turn> sides;  // in the order of Sides()
    std::string error;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// One side's turn: the untimed preparation, then the timed work, with its memory growth.
bool TakeTurn(Turn& turn, const std::function<bool()>& prepare, const std::function<bool()>& work) {
    ResidentPeak peak;
    if (!prepare() || !peak.Start()) return false;
    const auto start = Clock::now();
    const bool done = work();
    turn.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    turn.peakMiB = std::max(turn.peakMiB, peak.GrowthMiB());
    return done;
}

// What a side does in one turn of a row, and what it does untimed before.
struct Job {
    std::function<bool()> prepare;
    std::function<bool()> work;
};

Job JobFor(const Side& side, const Row& row, int repetition) {
    const int records = row.records;
    const std::string shared =
        row.work == Work::kAdd ? std::string() : SharedCatalog(side, row.layout, records);
    const std::vector<std::string> sharedFiles = side.files(shared);
    const auto cached = [cache = row.cache, sharedFiles] {
        if (cache == Cache::kCold) return EvictFromPageCache(sharedFiles);
        if (!WarmPageCache(sharedFiles)) return false;
        const CacheShare share = MeasureCacheShare(sharedFiles);
        return share.fileBytes > 0 && share.cachedBytes * 100 >= share.fileBytes * 99;
    };
    switch (row.work) {
        case Work::kAdd: {
            const std::string place = Place(side, "add");
            return {[&side, place] { return side.create(place); },
                    [&side, place, records, layout = row.layout] {
                        return side.addAll(place, records, layout);
                    }};
        }
        case Work::kRewrite: {
            const std::string place = Place(side, "rewrite");
            return {[&side, shared, sharedFiles, place] {
                        return !shared.empty() && CopyFiles(sharedFiles, side.files(place)) &&
                               SyncToDisk(side.files(place));
                    },
                    [&side, place, records] { return side.rewriteAll(place, records); }};
        }
        case Work::kWalkArtist:
        case Work::kWalkDiscKey: {
            const int index = row.work == Work::kWalkArtist ? kArtistIndex : kDiscKeyIndex;
            return {[shared, cached] { return !shared.empty() && cached(); },
                    [&side, shared, index, records] { return side.walk(shared, index, records); }};
        }
        case Work::kLookUp: {
            // Every side looks up the same random discs in a repetition.
            std::mt19937 random(kLookUpSeed + static_cast<uint32_t>(repetition));
            std::uniform_int_distribution<int> discs(0, records - 1);
            std::vector<std::string> chosen;
            for (int i = 0; i < kLookUpsPerTurn; ++i)
                chosen.push_back(RecordNumber(discs(random), row.layout));
            return {[shared, cached] { return !shared.empty() && cached(); },
                    [&side, shared, chosen] { return side.lookUp(shared, chosen); }};
        }
    }
    return {};
}

// Each iteration is one repetition: every side once, the first side moving on by one each time.
void RunRow(benchmark::State& state, Row row) {
    row.sides.resize(Sides().size());
    int repetition = 0;
    for (auto _ : state) {
        double timed = 0;
        for (size_t k = 0; k < Sides().size() && row.error.empty(); ++k) {
            const size_t s = (k + static_cast<size_t>(repetition)) % Sides().size();
            const Job job = JobFor(Sides()[s], row, repetition);
            if (!TakeTurn(row.sides[s], job.prepare, job.work))
                row.error = std::string(Sides()[s].name) + " failed";
            else
                timed += row.sides[s].seconds.back();
        }
        state.SetIterationTime(timed);
        if (!row.error.empty()) {
            state.SkipWithError(row.error.c_str());
            break;
        }
        ++repetition;
    }
    Rows().push_back(std::move(row));
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Duration(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3g s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
    return text;
}

std::string LoadAverage() {
    double load[3] = {};
    if (getloadavg(load, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// A Markdown table: the record files against each SQLite side.
void PrintTable(const std::string& loadBefore) {
    std::printf("\nLoad average (1, 5, 15 min): %s before, %s after; %ld CPUs\n",
                loadBefore.c_str(), LoadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf(
        "Times are medians over the repetitions (a look-up row: %d look-ups), peaks the "
        "largest resident-set growth of a turn.\n\n",
        kLookUpsPerTurn);
    std::printf(
        "| work | layout | records | cache | isam | sqlite_fast | sqlite_wal | "
        "isam/fast | isam/wal | peak isam | peak fast | peak wal | reps |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& row : Rows()) {
        std::printf("| %s | %s | %d | %s |", NameOf(row.work), NameOf(row.layout), row.records,
                    NameOf(row.cache));
        if (!row.error.empty()) {
            std::printf(" error: %s |||||||||\n", row.error.c_str());
            continue;
        }
        double medians[3] = {};
        for (size_t s = 0; s < 3; ++s) {
            medians[s] = Median(row.sides[s].seconds);
            std::printf(" %s |", Duration(medians[s]).c_str());
        }
        std::printf(" %.2f | %.2f |", medians[0] / medians[1], medians[0] / medians[2]);
        for (size_t s = 0; s < 3; ++s) std::printf(" %.1f MiB |", row.sides[s].peakMiB);
        std::printf(" %zu |\n", row.sides[0].seconds.size());
    }
}

// Takes "--name=value" out of the arguments; empty when absent.
std::string TakeOption(int& argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
        const std::string value = argv[i] + prefix.size();
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        return value;
    }
    return {};
}

std::vector<int> Sizes(const std::string& option) {
    if (option.empty()) return {1000, 10000, 100000, 1000000};
    std::vector<int> sizes;
    std::stringstream list(option);
    for (std::string size; std::getline(list, size, ',');) sizes.push_back(std::stoi(size));
    return sizes;
}

void Register(const Row& row, int repetitions) {
    const std::string name = std::string(NameOf(row.work)) + "/" + NameOf(row.layout) + "/" +
                             NameOf(row.cache) + "/" + std::to_string(row.records);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [row](benchmark::State& state) { RunRow(state, row); })
        ->Iterations(repetitions)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = Sizes(TakeOption(argc, argv, "sizes"));
    const std::string repetitionOption = TakeOption(argc, argv, "repetitions");
    const int repetitions = std::max(
        kLeastRepetitions, repetitionOption.empty() ? 0 : std::atoi(repetitionOption.c_str()));
    for (const int records : sizes) {
        Register(Row(Work::kAdd, Layout::kHashed, Cache::kNew, records), repetitions);
        Register(Row(Work::kRewrite, Layout::kHashed, Cache::kWarm, records), repetitions);
        for (const Cache cache : {Cache::kWarm, Cache::kCold}) {
            for (const Layout layout : {Layout::kHashed, Layout::kSweep})
                Register(Row(Work::kWalkArtist, layout, cache, records), repetitions);
            Register(Row(Work::kWalkDiscKey, Layout::kHashed, cache, records), repetitions);
            Register(Row(Work::kLookUp, Layout::kHashed, cache, records), repetitions);
        }
    }
    benchmark::AddCustomContext("records", "318 to 581 bytes, 450 on average");
    benchmark::AddCustomContext("isam",
                                "adds and rewrites committed in groups of 1 000; reads "
                                "opened for reading only; one open per action");
    benchmark::AddCustomContext("sqlite_fast", kFastPragmas + " 1 000 records a transaction.");
    benchmark::AddCustomContext("sqlite_wal", kWalPragmas + " 1 000 records a transaction.");
    const std::string loadBefore = LoadAverage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable(loadBefore);
    return 0;
}
