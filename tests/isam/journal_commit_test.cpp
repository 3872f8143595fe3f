// A commit through the journal on its own: writes whose new bytes agree with the old ones
// here and there, at every alignment, reach the files whole; a write that fails half way
// leaves every byte as it was; a lost power leaves all of a commit or none of it; and the
// records a journal keeps put every committed byte back into files that lost them, in a copy
// too, up to a torn last record, and never a record left from before a checkpoint.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/isam/file_layout.h"
#include "catalog/isam/journal.h"
#include "tests/isam/sample_records.h"

namespace tunedex::bt3 {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ScratchFolder;

constexpr size_t kFileSize = 4000;
constexpr const char* kExtensions[3] = {".nx", ".mp", ".st"};

// The header fields that opens and closes write outside commits, which a journal never plays
// back: file, offset, length.
constexpr int kMarks[][3] = {{0, index::kState, 2},
                             {0, index::kChangeCounter, 2},
                             {0, index::kOpenCount, 4},
                             {1, mapper::kState, 2},
                             {1, mapper::kOpenCount, 4}};

// Whether file f's two images agree but in its marks.
bool SameOutsideMarks(int f, std::vector<uint8_t> a, std::vector<uint8_t> b) {
    for (const auto& mark : kMarks) {
        if (mark[0] != f) continue;
        for (auto* image : {&a, &b}) {
            if (image->size() >= static_cast<size_t>(mark[1] + mark[2]))
                std::fill_n(image->begin() + mark[1], mark[2], 0);
        }
    }
    return a == b;
}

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

    Bytes OnDisk(int f) const { return FileOf(Path(f)); }

    static Bytes FileOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void Put(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }

    // The files as `bytes` and the journal as `journal`, as a disk that lost the writes in
    // place would hold them; then played back as the next process would.
    int PlayBack(const Bytes (&bytes)[3], const Bytes& journal, bool& replayed) {
        for (DiskFile& file : files_) file.Close();
        for (int f = 0; f < 3; ++f) Put(Path(f), bytes[f]);
        Put(Journal::PathFor(folder_.BaseName()), journal);
        OpenFiles();
        bool undone = true;
        const int error = Journal::Recover(Journal::PathFor(folder_.BaseName()), Files(), undone, replayed);
        EXPECT_FALSE(undone);
        return error;
    }

    // Commits every case, one after the other, each starting from what the one before left.
    void CommitAll() {
        for (const CommitCase& c : kCases) {
            bool undoFailed = false;
            const std::vector<Write> writes = WritesOf(c);
            ASSERT_EQ(Commit(writes, undoFailed), kNoError) << c.name;
            for (int f = 0; f < 3; ++f) old_[f] = After(f, writes);
        }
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
    }
    // Files that hold every record already are left as they are.
    bool undone = true, replayed = true;
    EXPECT_EQ(Journal::Recover(Journal::PathFor(folder_.BaseName()), Files(), undone, replayed), kNoError);
    EXPECT_FALSE(undone);
    EXPECT_FALSE(replayed);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(OnDisk(f), old_[f]) << "file " << f;
}

TEST_F(JournalCommit, AWriteFailingHalfWayPutsEveryOldByteBack) {
    for (const CommitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The journal's record is the first step; then the files' writes, one by one.
        for (int64_t failing = 1; failing <= 3; ++failing) {
            faults::FailStep(faults::Step::kWrite, failing);
            bool undoFailed = true;
            EXPECT_EQ(Commit(WritesOf(c), undoFailed), kDiskWrite) << "step " << failing;
            faults::FailStep(faults::Step::kWrite, 0);
            EXPECT_FALSE(undoFailed);
            for (int f = 0; f < 3; ++f) EXPECT_EQ(OnDisk(f), old_[f]) << "file " << f;
            // The record is gone too: the next process plays nothing of it back.
            bool undone = true, replayed = true;
            EXPECT_EQ(Journal::Recover(Journal::PathFor(folder_.BaseName()), Files(), undone, replayed), kNoError);
            for (int f = 0; f < 3; ++f) EXPECT_EQ(OnDisk(f), old_[f]) << "file " << f;
            journal_ = std::make_unique<Journal>(Journal::PathFor(folder_.BaseName()));
        }
    }
}

TEST_F(JournalCommit, ALostPowerLeavesAllOfACommitOrNone) {
    for (const CommitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Write> writes = WritesOf(c);
        Bytes after[3];
        for (int f = 0; f < 3; ++f) after[f] = After(f, writes);
        // None, the record, its sync, the folder's, then the writes in place one by one.
        for (int64_t kept = 0; kept <= 5; ++kept) {
            faults::LosePowerAfter(kept);
            bool undoFailed = false;
            Commit(writes, undoFailed);
            faults::LosePowerAfter(-1);
            // The process ends with the power; the next one finds the journal.
            for (DiskFile& file : files_) file.Close();
            journal_ = std::make_unique<Journal>(Journal::PathFor(folder_.BaseName()));
            OpenFiles();
            bool undone = false, replayed = false;
            EXPECT_EQ(Journal::Recover(Journal::PathFor(folder_.BaseName()), Files(), undone, replayed), kNoError);
            bool asBefore = true, asAfter = true;
            for (int f = 0; f < 3; ++f) {
                asBefore = asBefore && SameOutsideMarks(f, OnDisk(f), old_[f]);
                asAfter = asAfter && SameOutsideMarks(f, OnDisk(f), after[f]);
            }
            EXPECT_TRUE(asBefore || asAfter) << "after " << kept;
            // From the record's sync on, the commit lasts.
            if (kept >= 2) {
                EXPECT_TRUE(asAfter) << "after " << kept;
            }
            // Back to the files as they were for the next number of steps.
            for (DiskFile& file : files_) file.Close();
            for (int f = 0; f < 3; ++f) Put(Path(f), old_[f]);
            std::filesystem::remove(Journal::PathFor(folder_.BaseName()));
            OpenFiles();
        }
    }
}

TEST_F(JournalCommit, RecordsPutEveryCommittedByteBackInOrderAlsoInACopy) {
    Bytes first[3];
    for (int f = 0; f < 3; ++f) first[f] = old_[f];
    CommitAll();
    const Bytes journal = FileOf(Journal::PathFor(folder_.BaseName()));
    // As a copy of the files and the journal in another folder has them: other inodes.
    ScratchFolder copy;
    for (int f = 0; f < 3; ++f) Put(copy.BaseName() + kExtensions[f], first[f]);
    Put(Journal::PathFor(copy.BaseName()), journal);
    bool replayed = false;
    ASSERT_EQ(PlayBack(first, journal, replayed), kNoError);
    EXPECT_TRUE(replayed);
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(SameOutsideMarks(f, OnDisk(f), old_[f])) << "file " << f;
    EXPECT_FALSE(std::filesystem::exists(Journal::PathFor(folder_.BaseName())));

    DiskFile copied[3];
    for (int f = 0; f < 3; ++f) ASSERT_TRUE(copied[f].Open(copy.BaseName() + kExtensions[f], false));
    bool undone = true;
    ASSERT_EQ(Journal::Recover(Journal::PathFor(copy.BaseName()), {&copied[0], &copied[1], &copied[2]}, undone,
                               replayed),
              kNoError);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(FileOf(copy.BaseName() + kExtensions[f]), OnDisk(f)) << "copy of file " << f;
    }
}

TEST_F(JournalCommit, ATornLastRecordIsLeftOut) {
    const Bytes first[3] = {old_[0], old_[1], old_[2]};
    const std::vector<Write> writes = WritesOf(kCases[0]);
    Bytes afterOne[3];
    for (int f = 0; f < 3; ++f) afterOne[f] = After(f, writes);
    bool undoFailed = false;
    ASSERT_EQ(Commit(writes, undoFailed), kNoError);
    for (int f = 0; f < 3; ++f) old_[f] = afterOne[f];
    const Bytes one = FileOf(Journal::PathFor(folder_.BaseName()));
    ASSERT_EQ(Commit(WritesOf(kCases[1]), undoFailed), kNoError);
    const Bytes two = FileOf(Journal::PathFor(folder_.BaseName()));
    ASSERT_GT(two.size(), one.size());
    // Cut in its header, at its end and in its entries: the second record is not played back.
    for (const size_t cut : {size_t{1}, size_t{40}, size_t{96}, two.size() - one.size() - 1}) {
        SCOPED_TRACE(cut);
        const Bytes torn(two.begin(), two.begin() + static_cast<long>(one.size() + cut));
        bool replayed = false;
        ASSERT_EQ(PlayBack(first, torn, replayed), kNoError);
        EXPECT_TRUE(replayed);
        for (int f = 0; f < 3; ++f) {
            EXPECT_TRUE(SameOutsideMarks(f, OnDisk(f), afterOne[f])) << "file " << f;
        }
    }
}

TEST_F(JournalCommit, ARecordLeftFromBeforeACheckpointIsNotPlayedBack) {
    const Bytes first[3] = {old_[0], old_[1], old_[2]};
    Bytes afterOne[3];
    for (int f = 0; f < 3; ++f) afterOne[f] = After(f, WritesOf(kCases[0]));
    // The first case's change, and again, which puts every byte back: two records alike.
    bool undoFailed = false;
    ASSERT_EQ(Commit(WritesOf(kCases[0]), undoFailed), kNoError);
    for (int f = 0; f < 3; ++f) old_[f] = afterOne[f];
    ASSERT_EQ(Commit(WritesOf(kCases[0]), undoFailed), kNoError);
    for (int f = 0; f < 3; ++f) old_[f] = first[f];
    const Bytes two = FileOf(Journal::PathFor(folder_.BaseName()));
    ASSERT_EQ(journal_->Checkpoint(Files()), kNoError);
    EXPECT_TRUE(FileOf(Journal::PathFor(folder_.BaseName())).empty());
    ASSERT_EQ(Commit(WritesOf(kCases[0]), undoFailed), kNoError);
    const Bytes one = FileOf(Journal::PathFor(folder_.BaseName()));
    ASSERT_EQ(two.size(), 2 * one.size());
    // Should the checkpoint's cut not last, the second record of before it follows the new
    // one whole: played back, it would take the new change back.
    Bytes left = one;
    left.insert(left.end(), two.begin() + static_cast<long>(one.size()), two.end());
    bool replayed = false;
    ASSERT_EQ(PlayBack(first, left, replayed), kNoError);
    for (int f = 0; f < 3; ++f) {
        EXPECT_TRUE(SameOutsideMarks(f, OnDisk(f), afterOne[f])) << "file " << f;
    }
}

}  // namespace
}  // namespace tunedex::bt3
