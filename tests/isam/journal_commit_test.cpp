// A commit through the journal on its own: writes whose new bytes agree with the old ones
// here and there, at every alignment, reach the files whole; a write that fails half way
// leaves every byte as it was, and so does the journal a lost power leaves behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/isam/journal.h"
#include "tests/isam/sample_records.h"

namespace tunedex::bt3 {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ScratchFolder;

constexpr size_t kFileSize = 4000;
constexpr const char* kExtensions[3] = {".nx", ".mp", ".st"};

struct Write {
    int file;
    int64_t offset;
    Bytes bytes;
};

// `length` bytes from `from` of `old` with every byte whose position `keeps` left as it is
// and the others changed.
Bytes Changed(const Bytes& old, size_t from, size_t length, int (*keeps)(size_t)) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
        const uint8_t before = from + i < old.size() ? old[from + i] : 0;
        bytes[i] = keeps(i) ? before : static_cast<uint8_t>(before ^ (1 + i % 251));
    }
    return bytes;
}

int None(size_t) {
    return 0;
}
int EveryOther(size_t i) {
    return i % 2 == 0;
}
int TwoOfThree(size_t i) {
    return i % 3 != 0;
}
int AllButEdges(size_t i) {
    return i != 0 && i != 1099;
}  // a change, 1098 equal, a change
int ShortGaps(size_t i) {
    return i % 520 > 5 && i % 520 < 515;
}  // gaps of 509 equal bytes
int LongGaps(size_t i) {
    return i % 530 > 5;
}  // gaps of 524 equal bytes

struct CommitCase {
    const char* name;
    int file;
    size_t from;
    size_t length;
    int (*keeps)(size_t);
};

const CommitCase kCases[] = {
    {"one byte in the middle of a word", 0, 1003, 1, None},
    {"a whole stretch at an odd place", 1, 13, 301, None},
    {"every other byte", 2, 7, 300, EveryOther},
    {"two bytes of three changed", 0, 64, 997, TwoOfThree},
    {"a change at each end of a long region", 1, 5, 1100, AllButEdges},
    {"changes with short gaps between", 2, 3, 2080, ShortGaps},
    {"changes with long gaps between", 0, 9, 2120, LongGaps},
    {"past the end of the file", 1, kFileSize - 37, 300, EveryOther},
    {"the last bytes of the file", 2, kFileSize - 21, 21, TwoOfThree},
};

class JournalCommit : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(11);
        for (int f = 0; f < 3; ++f) {
            old_[f].resize(kFileSize);
            for (uint8_t& byte : old_[f])
                byte = static_cast<uint8_t>(random() % 4);  // many repeats
            DiskFile file;
            ASSERT_TRUE(file.Open(Path(f), true));
            ASSERT_TRUE(file.WriteAt(0, old_[f].data(), old_[f].size()));
        }
        OpenFiles();
    }

    void TearDown() override {
        faults::FailStep(faults::Step::kWrite, 0);
        faults::LosePowerAfter(-1);
    }

    std::string Path(int f) const { return folder_.BaseName() + kExtensions[f]; }

    void OpenFiles() {
        for (int f = 0; f < 3; ++f) ASSERT_TRUE(files_[f].Open(Path(f), false));
    }

    FileSetFiles Files() { return {&files_[0], &files_[1], &files_[2]}; }

    // The case's write and, over it, a second write of another file and one overlapping it.
    std::vector<Write> WritesOf(const CommitCase& c) const {
        const Bytes& old = old_[c.file];
        std::vector<Write> writes{
            {c.file, static_cast<int64_t>(c.from), Changed(old, c.from, c.length, c.keeps)}};
        const int other = (c.file + 1) % 3;
        writes.push_back({other, 500, Changed(old_[other], 500, 40, EveryOther)});
        writes.push_back({other, 520, Changed(old_[other], 520, 40, None)});
        return writes;
    }

    int Commit(const std::vector<Write>& writes, bool& undoFailed) {
        for (DiskFile& file : files_) file.BeginBatch();
        for (const Write& write : writes) {
            EXPECT_TRUE(
                files_[write.file].WriteAt(write.offset, write.bytes.data(), write.bytes.size()));
        }
        return journal_->Commit(Files(), undoFailed);
    }

    Bytes OnDisk(int f) {
        DiskFile file;
        EXPECT_TRUE(file.Open(Path(f), false));
        Bytes bytes(static_cast<size_t>(file.Size()));
        EXPECT_TRUE(file.ReadDiskAt(0, bytes.data(), bytes.size()));
        return bytes;
    }

    Bytes After(int f, const std::vector<Write>& writes) const {
        Bytes bytes = old_[f];
        for (const Write& write : writes) {
            if (write.file != f) continue;
            const size_t end = static_cast<size_t>(write.offset) + write.bytes.size();
            if (bytes.size() < end) bytes.resize(end, 0);
            std::copy(write.bytes.begin(), write.bytes.end(), bytes.begin() + write.offset);
        }
        return bytes;
    }

    ScratchFolder folder_;
    Bytes old_[3];
    DiskFile files_[3];
    std::unique_ptr<Journal> journal_ =
        std::make_unique<Journal>(Journal::PathFor(folder_.BaseName()));
};

TEST_F(JournalCommit, EveryWrittenByteReachesTheFiles) {
    for (const CommitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Write> writes = WritesOf(c);
        bool undoFailed = true;
        ASSERT_EQ(Commit(writes, undoFailed), kNoError);
        EXPECT_FALSE(undoFailed);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(OnDisk(f), After(f, writes)) << "file " << f;
            old_[f] = OnDisk(f);  // the next case starts from here
        }
        // A cleared journal puts nothing back.
        bool undone = true;
        EXPECT_EQ(Journal::Recover(folder_.BaseName(), Files(), undone), kNoError);
        EXPECT_FALSE(undone);
    }
}

TEST_F(JournalCommit, AWriteFailingHalfWayPutsEveryOldByteBack) {
    for (const CommitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The journal's own write is the first step; then the files' writes, one by one.
        // Each case writes two parts at least, so the clearing comes later.
        for (int64_t failing = 2; failing <= 3; ++failing) {
            faults::FailStep(faults::Step::kWrite, failing);
            bool undoFailed = true;
            EXPECT_EQ(Commit(WritesOf(c), undoFailed), kDiskWrite) << "step " << failing;
            faults::FailStep(faults::Step::kWrite, 0);
            EXPECT_FALSE(undoFailed);
            for (int f = 0; f < 3; ++f) EXPECT_EQ(OnDisk(f), old_[f]) << "file " << f;
        }
    }
}

TEST_F(JournalCommit, TheJournalALostPowerLeavesPutsEveryOldByteBack) {
    for (const CommitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // After the journal and none, one or two of the files' writes: never the clearing.
        for (int64_t kept = 1; kept <= 3; ++kept) {
            faults::LosePowerAfter(kept);
            bool undoFailed = false;
            Commit(WritesOf(c), undoFailed);
            faults::LosePowerAfter(-1);
            // The process ends with the power; the next one finds the journal.
            for (DiskFile& file : files_) file.Close();
            journal_ = std::make_unique<Journal>(Journal::PathFor(folder_.BaseName()));
            OpenFiles();
            bool undone = false;
            EXPECT_EQ(Journal::Recover(folder_.BaseName(), Files(), undone), kNoError);
            EXPECT_TRUE(undone) << "after " << kept;
            for (int f = 0; f < 3; ++f) {
                EXPECT_EQ(OnDisk(f), old_[f]) << "file " << f << " after " << kept;
            }
        }
    }
}

}  // namespace
}  // namespace tunedex::bt3
