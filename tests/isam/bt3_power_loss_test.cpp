// Power losses on a disk that keeps written bytes in its cache: the writes since a file's last
// sync reach the disk in any order, some not at all, a sector of one torn from the rest, and
// names made or removed since the folder's last sync may be lost too. After every prefix of the
// writes of a run of actions, sampled states of such a disk are rebuilt in a new folder (new
// inodes, as a copy would have) and opened: the catalog must hold exactly what it held after
// the last commit that had reached the disk, or after the one in flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/isam/bt3.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/isam/file_set_check.h"
#include "catalog/isam/journal.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/isam/catalog_fixture.h"
#include "tests/isam/saved_versions.h"

namespace tunedex::testing {
namespace {

namespace fs = std::filesystem;
using Kind = bt3::faults::DiskChange::Kind;

constexpr int64_t kSector = 512;
constexpr int kStatesPerPrefix = 16;
// The prefixes are checked in this many cases, a quarter of them each in a row (neighbours often
// leave the same disk, which is then opened once), and the cases run side by side.
constexpr int kShards = 4;

using Versions = std::map<int, int>;  // disc number: version

// One change the library made to a file of the catalog, by file name.
struct Change {
    Kind kind;
    std::string name;
    int64_t offset = 0;
    std::string bytes;
};

// What the run of actions did: its changes, and the points where a commit became durable
// (the sync of the journal after its record) with what the catalog held from then on.
struct RunLog {
    std::vector<Change> changes;
    std::vector<std::pair<size_t, Versions>> durable;  // changes before it: versions
};

// A file's bytes and the changes of its data that are not on the disk yet.
struct Inode {
    std::string bytes;
    std::vector<const Change*> cached;
};

void Apply(const Change& change, std::string& bytes, const std::vector<bool>* sectors = nullptr) {
    if (change.kind == Kind::kTruncate) {
        bytes.resize(static_cast<size_t>(change.offset));
        return;
    }
    const size_t end = static_cast<size_t>(change.offset) + change.bytes.size();
    if (bytes.size() < end) bytes.resize(end);
    for (size_t at = 0; at < change.bytes.size();) {
        const int64_t offset = change.offset + static_cast<int64_t>(at);
        const size_t sector = static_cast<size_t>(offset / kSector);
        const size_t run = std::min(change.bytes.size() - at,
                                    static_cast<size_t>((static_cast<int64_t>(sector) + 1) * kSector - offset));
        const size_t first = static_cast<size_t>(change.offset / kSector);
        if (!sectors || (*sectors)[sector - first]) {
            std::copy_n(change.bytes.begin() + static_cast<long>(at), run,
                        bytes.begin() + static_cast<long>(offset));
        }
        at += run;
    }
}

// The disk after the first `prefix` changes: what the syncs made durable, and of the rest
// what `random` lets through (all of it in order when `inOrder`).
std::map<std::string, std::string> DiskAfter(const std::map<std::string, std::string>& start,
                                             const RunLog& log, size_t prefix, bool inOrder,
                                             std::mt19937& random) {
    std::vector<std::unique_ptr<Inode>> inodes;
    std::map<std::string, Inode*> durableNames, names;
    for (const auto& [name, bytes] : start) {
        inodes.push_back(std::make_unique<Inode>(Inode{bytes, {}}));
        durableNames[name] = names[name] = inodes.back().get();
    }
    // Names made or removed since the folder's last sync, with the inode made.
    std::vector<std::pair<const Change*, Inode*>> cachedNames;
    for (size_t i = 0; i < prefix; ++i) {
        const Change& change = log.changes[i];
        switch (change.kind) {
            case Kind::kCreate:
                inodes.push_back(std::make_unique<Inode>());
                names[change.name] = inodes.back().get();
                cachedNames.emplace_back(&change, inodes.back().get());
                break;
            case Kind::kRemove:
                names.erase(change.name);
                cachedNames.emplace_back(&change, nullptr);
                break;
            case Kind::kSyncFolder:
                for (const auto& [named, inode] : cachedNames) {
                    if (inode) durableNames[named->name] = inode;
                    else durableNames.erase(named->name);
                }
                cachedNames.clear();
                break;
            case Kind::kSync: {
                Inode* inode = names.at(change.name);
                for (const Change* cached : inode->cached) Apply(*cached, inode->bytes);
                inode->cached.clear();
                break;
            }
            case Kind::kWrite:
            case Kind::kTruncate: names.at(change.name)->cached.push_back(&change); break;
        }
    }
    std::bernoulli_distribution coin(0.5), rarely(0.1);
    for (const auto& [named, inode] : cachedNames) {
        if (!inOrder && coin(random)) continue;
        if (inode) durableNames[named->name] = inode;
        else durableNames.erase(named->name);
    }
    for (const auto& inode : inodes) {
        std::vector<const Change*> reaching;
        for (const Change* cached : inode->cached) {
            if (inOrder || coin(random)) reaching.push_back(cached);
        }
        if (!inOrder) std::shuffle(reaching.begin(), reaching.end(), random);
        for (const Change* cached : reaching) {
            if (inOrder || cached->kind != Kind::kWrite || !rarely(random)) {
                Apply(*cached, inode->bytes);
                continue;
            }
            // Torn: some of its sectors reach the disk, the others not.
            const int64_t first = cached->offset / kSector;
            const int64_t last =
                (cached->offset + static_cast<int64_t>(cached->bytes.size()) - 1) / kSector;
            std::vector<bool> sectors(static_cast<size_t>(last - first + 1));
            for (size_t s = 0; s < sectors.size(); ++s) sectors[s] = coin(random);
            Apply(*cached, inode->bytes, &sectors);
        }
    }
    std::map<std::string, std::string> disk;
    for (const auto& [name, inode] : durableNames) disk[name] = inode->bytes;
    return disk;
}

std::map<std::string, std::string> FilesOf(const std::string& base) {
    std::map<std::string, std::string> files;
    for (const char* extension : {".nx", ".mp", ".st", ".jn"}) {
        if (fs::exists(base + extension)) files[fs::path(base + extension).filename()] =
            FileBytes(base + extension);
    }
    return files;
}

bool Holds(const std::map<int, std::string>& records, const Versions& versions) {
    if (records.size() != versions.size()) return false;
    for (const auto& [number, version] : versions) {
        const auto found = records.find(number);
        if (found == records.end() || found->second != VersionedRecord(number, version)) {
            return false;
        }
    }
    return true;
}

// Empty when the catalog on `disk`, written to a new folder and opened, holds `last` or `next`
// (when there is one) with every rule of the files kept, put right by the journal and a check
// but never by a rebuild; else what is wrong.
std::string Verdict(const std::map<std::string, std::string>& disk, const Versions& last,
                    const Versions* next) {
    // In memory where a memory file system is at hand: what counts is what the files hold, and
    // the syncs of the recovery cost nothing there.
    static const std::string parent =
        fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    ScratchFolder folder(parent);
    for (const auto& [name, bytes] : disk) {
        std::ofstream(folder.Path() + "/" + name, std::ios::binary) << bytes;
    }
    const std::string base = folder.BaseName("power");
    Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
    if (handle == nullptr) return bt3ErrText();
    std::string wrong = bt3LastRecovery().kind == kBt3Rebuilt ? "rebuilt" : "";
    std::map<int, std::string> records;
    char* buffer = bt3GetBuff(handle, 5050);
    bt3Select(handle, 0);
    int length = bt3Start(handle, buffer);
    for (; length > 0 && bt3Status(handle) != kBt3AtEnd; length = bt3Next(handle, buffer)) {
        const std::string record(buffer, static_cast<size_t>(length));
        records[NumberOf(record)] = record;
    }
    if (length < 0 && wrong.empty()) wrong = std::string("walk failed: ") + bt3ErrText();
    bt3FreeBuff(buffer);
    bt3Close(handle);
    const bt3::FileSetReport report = bt3::CheckFileSet(base);
    if (!report.Clean() && wrong.empty()) {
        wrong = report.problems.empty() ? report.marks[0] : report.problems[0];
    }
    if (wrong.empty() && !Holds(records, last) && !(next && Holds(records, *next))) {
        wrong = "other records";
    }
    return wrong;
}

class PowerLoss : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        bt3::faults::ObserveDisk({});
        bt3::Journal::SetCheckpointBytes(bt3::Journal::kCheckpointBytes);
    }

    // Runs the actions, then opens every sampled state of the disk after each of their changes.
    void TryEveryState();

    // Watches the changes to the files of `base` while the actions run.
    void Watch(const std::string& base) {
        const std::string folder = fs::path(base).parent_path();
        const std::string stem = fs::path(base).filename();
        bt3::faults::ObserveDisk([this, folder, stem](const bt3::faults::DiskChange& change) {
            const fs::path path(*change.path);
            const std::string name = path.filename();
            if (path.parent_path() != folder || name.rfind(stem + ".", 0) != 0) return;
            if (change.kind == Kind::kSyncFolder) {
                log_.changes.push_back(Change{change.kind, "", 0, ""});
                return;
            }
            const std::string bytes(reinterpret_cast<const char*>(change.bytes), change.size);
            const bool journal = name == stem + ".jn";
            // A commit lasts from the sync of the journal after its record was written on.
            if (journal && change.kind == Kind::kSync && recordWritten_) {
                log_.durable.emplace_back(log_.changes.size() + 1, committed_);
                recordWritten_ = false;
            }
            if (journal && change.kind == Kind::kWrite) {
                recordWritten_ = true;
                committed_ = afterNow_;
            }
            log_.changes.push_back(Change{change.kind, name, change.offset, bytes});
        });
    }

    // Saves, rewrites and deletes as the program does them, one open each, then several
    // through one open, committed as one group.
    void RunActions(const std::string& base, Versions versions) {
        const std::pair<int, int> single[] = {
            {60, 1}, {3, 4}, {5, 3}, {8, 7}, {11, kDeleted}, {0, kDeleted}};
        for (const auto& [number, version] : single) {
            Record(versions, number, version);
            afterNow_ = versions;
            ASSERT_EQ(SaveVersion(base, number, version), ActionResult::kDone) << bt3ErrText();
            ExpectLasting(versions);
        }
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle, nullptr) << bt3ErrText();
        ASSERT_EQ(bt3GroupCommits(handle), 0);
        const std::pair<int, int> grouped[] = {{3, 2}, {45, 4}, {7, kDeleted}, {9, 5}, {46, 6}};
        for (const auto& [number, version] : grouped) {
            Record(versions, number, version);
            afterNow_ = versions;
            ASSERT_EQ(SaveVersion(base, number, version, handle), ActionResult::kDone)
                << bt3ErrText();
        }
        ASSERT_EQ(bt3Close(handle), 0) << bt3ErrText();
        ExpectLasting(versions);
    }

    // A save that has returned, or a close, lasts a power loss.
    void ExpectLasting(const Versions& versions) const {
        EXPECT_TRUE(!log_.durable.empty() && log_.durable.back().second == versions)
            << "not on the disk when the action returned";
    }

    static void Record(Versions& versions, int number, int version) {
        if (version == kDeleted)
            versions.erase(number);
        else
            versions[number] = version;
    }

    RunLog log_;
    Versions afterNow_;
    Versions committed_;  // what the commit whose record was written last holds
    bool recordWritten_ = false;
};

void PowerLoss::TryEveryState() {
    Versions before;
    for (int number = 0; number < 40; ++number) before[number] = 1;
    ScratchFolder folder;
    const std::string base = folder.BaseName("power");
    ASSERT_EQ(bt3VlCreate(base.c_str(), CatalogKeyTable, 200, 5000, 64), 0) << bt3ErrText();
    {
        Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle, nullptr) << bt3ErrText();
        for (const auto& [number, version] : before) {
            ASSERT_EQ(SaveVersion(base, number, version, handle), ActionResult::kDone);
        }
        ASSERT_EQ(bt3Close(handle), 0) << bt3ErrText();
    }
    const std::map<std::string, std::string> start = FilesOf(base);
    afterNow_ = before;
    Watch(base);
    RunActions(base, before);
    bt3::faults::ObserveDisk({});
    ASSERT_FALSE(log_.durable.empty());

    int states = 0, wrong = 0;
    std::map<std::tuple<size_t, size_t, const Versions*, const Versions*>, std::string> verdicts;
    const size_t prefixes = log_.changes.size() + 1;
    const auto shard = static_cast<size_t>(GetParam());
    for (size_t prefix = prefixes * shard / kShards; prefix < prefixes * (shard + 1) / kShards;
         ++prefix) {
        // Seeded by the prefix, so a state tried is the same whichever case tries it.
        std::mt19937 random(static_cast<std::mt19937::result_type>(20270103 + prefix));
        // What the catalog may hold: as after the last durable commit, or the next one.
        const Versions* last = &before;
        const Versions* next = nullptr;
        for (const auto& [at, versions] : log_.durable) {
            if (at <= prefix) {
                last = &versions;
            } else if (!next) {
                next = &versions;
            }
        }
        for (int sample = 0; sample < kStatesPerPrefix; ++sample) {
            const std::map<std::string, std::string> disk =
                DiskAfter(start, log_, prefix, sample == 0, random);
            ++states;
            // Many samples leave the same disk: each is opened once for what it may hold.
            std::string whole;
            for (const auto& [name, bytes] : disk) whole += name + '|' + bytes + '|';
            const auto key = std::make_tuple(std::hash<std::string>{}(whole), whole.size(),
                                             last, next);
            auto verdict = verdicts.find(key);
            if (verdict == verdicts.end()) {
                verdict = verdicts.emplace(key, Verdict(disk, *last, next)).first;
            }
            if (verdict->second.empty()) continue;
            ++wrong;
            ADD_FAILURE() << "after " << prefix << " of " << log_.changes.size()
                          << " changes, sample " << sample << ": " << verdict->second;
        }
    }
    std::printf("power-loss states tried: %d (%zu different), wrong: %d (%zu changes, %zu "
                "commits)\n",
                states, verdicts.size(), wrong, log_.changes.size(), log_.durable.size());
}

TEST_P(PowerLoss, TheCatalogHoldsTheLastDurableCommitOrTheOneInFlight) {
    TryEveryState();
}

// Every commit syncs the files and empties the journal after it: the checkpoints lose nothing
// either, nor does a record left from before one.
TEST_P(PowerLoss, CheckpointsKeepTheLastDurableCommitOrTheOneInFlight) {
    bt3::Journal::SetCheckpointBytes(0);
    TryEveryState();
}

INSTANTIATE_TEST_SUITE_P(Prefixes, PowerLoss, ::testing::Range(0, kShards));

}  // namespace
}  // namespace tunedex::testing
