// The conversion and Save catalog as, killed after each step of putting their new files in
// place: the next open finishes the swap, so the catalog is complete and new, with nothing left
// beside it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "catalog/conversion/catalog_conversion.h"
#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/storage/catalog_swap.h"
#include "catalog/transfer/catalog_files.h"
#include "tests/catalog_conversion/conversion_fixture.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

constexpr int kNotKilled = 3;
const std::vector<std::string> kCatalogFiles = {"cddat.mp", "cddat.nx", "cddat.st"};

using Records = std::vector<std::vector<char>>;

class InterruptedSwapTest : public ConversionFixture {
protected:
    // Runs `action` in a child process that ends as if killed after swap step `step`; true
    // when it was, false when the action ended before that step.
    static bool KilledAfterStep(int64_t step, const std::function<void()>& action) {
        const pid_t child = ::fork();
        if (child == 0) {
            swap_faults::EndProcessAfterStep(step);
            action();
            ::_exit(kNotKilled);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status) != kNotKilled;
    }

    void SaveFiles(const std::filesystem::path& to) {
        std::filesystem::create_directory(to);
        for (const std::string& name : kCatalogFiles) {
            std::filesystem::copy_file(folder / name, to / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    void RestoreFiles(const std::filesystem::path& from) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) std::filesystem::remove(entry.path());
        }
        for (const std::string& name : kCatalogFiles) {
            std::filesystem::copy_file(from / name, folder / name);
        }
    }

    // Kills `action` after each of its swap steps in turn and opens the catalog as the next
    // start does. The marker is the first step, so every kill must end with `after`.
    void KillAtEveryStep(const std::function<void()>& action, const Records& after) {
        ScratchFolder saved;
        SaveFiles(saved.Path());
        int64_t step = 1;
        int asAfter = 0;
        for (;; ++step) {
            SCOPED_TRACE("killed after step " + std::to_string(step));
            RestoreFiles(saved.Path());
            const bool killed = KilledAfterStep(step, action);
            CatalogStorage storage;
            ASSERT_EQ(OpenCatalog(storage, baseName), 0) << bt3ErrText();
            CloseCatalog(storage);
            EXPECT_TRUE(boxes.shown.empty());
            const Records records = StoredRecords();
            EXPECT_TRUE(records == after) << records.size() << " records, not as after";
            if (killed) asAfter += records == after;
            EXPECT_EQ(FolderFiles(), kCatalogFiles);
            if (!killed) break;
        }
        // Marker, three links, the journal, three renames, the folder, three links, the marker.
        EXPECT_GE(step, 11);
        std::printf("killed after each of %lld steps, then opened: %d of %lld as after\n",
                    static_cast<long long>(step - 1), asAfter, static_cast<long long>(step - 1));
    }
};

TEST_F(InterruptedSwapTest, AConversionKilledAtAnyStepIsFinishedByTheNextOpen) {
    Plant(OldRecords(40));
    const Records before = StoredRecords();
    ScratchFolder saved;
    SaveFiles(saved.Path());
    ConversionContext context = Conversion();
    ASSERT_FALSE(ConvertCatalog(context).Failed());
    const Records after = StoredRecords();
    RestoreFiles(saved.Path());
    ASSERT_FALSE(before == after);

    KillAtEveryStep(
        [this] {
            ConversionContext run{baseName, kToday, {}};
            ShowResult(ConvertCatalog(run), MessageOwner::MainWindow);
        },
        after);
}

TEST_F(InterruptedSwapTest, ASaveAsKilledAtAnyStepLeavesTheTargetOldOrNew) {
    // The source is the catalog as the conversion test has it; the target holds other discs.
    Plant(OldRecords(25));
    const Records copied = StoredRecords();
    ScratchFolder source;
    SaveFiles(source.Path());
    bt3Unlink(baseName.c_str());
    ASSERT_EQ(CreateCatalog(baseName), 0);
    for (int number = 100; number < 110; ++number) {
        const std::string record = MakeRecord(NumberedDisc(number));
        PlantRecord(std::vector<char>(record.begin(), record.end()));
    }
    ASSERT_FALSE(StoredRecords() == copied);

    const std::string from = source.BaseName("cddat");
    KillAtEveryStep([this, &from] { CopyCatalogFiles(from, baseName); }, copied);
}

TEST_F(InterruptedSwapTest, PiecesOfACopyNeverFinishedAreRemovedAndTold) {
    const std::string target = (folder / "unfinished").string();
    for (const char* extension : {".st", ".nx"}) {
        std::ofstream(SwapSourceFile(SwapKind::kSaveAs, target, extension)) << "part";
    }
    CatalogStorage storage;
    ASSERT_EQ(OpenCatalog(storage, target), 0);
    EXPECT_EQ(bt3Count(storage.catalogHandle), 0);
    CloseCatalog(storage);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.find("The catalog '" + target + "' was never completed"), 0u)
        << boxes.shown[0].text;
    EXPECT_EQ(FolderFiles(),
              (std::vector<std::string>{"cddat.mp", "cddat.nx", "cddat.st", "unfinished.mp",
                                        "unfinished.nx", "unfinished.st"}));
}

TEST_F(InterruptedSwapTest, AMarkerCutShortGoesWithThePiecesAndTheCatalogStaysAsItWas) {
    Plant(OldRecords(8));
    const Records before = StoredRecords();
    for (const char* extension : {".st", ".nx", ".mp"}) {
        std::ofstream(SwapSourceFile(SwapKind::kSaveAs, baseName, extension)) << "part";
    }
    for (const char* marker : {"", "save a"}) {
        SCOPED_TRACE(marker);
        std::ofstream(baseName + ".swap") << marker;
        CatalogStorage storage;
        ASSERT_EQ(OpenCatalog(storage, baseName), 0) << bt3ErrText();
        CloseCatalog(storage);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_TRUE(StoredRecords() == before);
        EXPECT_EQ(FolderFiles(), kCatalogFiles);
    }
}

// Catalogs from old disks are named in upper case: the swap keeps their spelling and makes no
// second set beside them.
TEST_F(InterruptedSwapTest, AnUpperCaseCatalogIsSwappedUnderItsOwnSpelling) {
    Plant(OldRecords(9));
    for (const std::string& name : kCatalogFiles) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::filesystem::rename(folder / name, folder / upper);
    }
    ConversionContext context = Conversion();
    ASSERT_FALSE(ConvertCatalog(context).Failed());
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"CDDAT.MP", "CDDAT.NX", "CDDAT.ST"}));
    const Records after = StoredRecords();
    ASSERT_EQ(after.size(), 9u);
    EXPECT_EQ(ReadFormatVersion(after[0].data()), 200);
}

// What the conversion of earlier builds left when killed between its renames: no marker, the new
// index file and mapper in place, the old files under the keep name, the new store not moved.
TEST_F(InterruptedSwapTest, TheOlderConversionsHalfDoneSwapIsTakenBack) {
    Plant(OldRecords(12));
    const Records before = StoredRecords();
    ScratchFolder old;
    SaveFiles(old.Path());
    ConversionContext context = Conversion();
    ASSERT_FALSE(ConvertCatalog(context).Failed());
    const std::string keep = SwapKeepBaseName(baseName);
    const std::string temp = ConversionTempBaseName(baseName);
    for (const std::string& name : kCatalogFiles) {
        std::filesystem::copy_file(old.Path() + "/" + name,
                                   keep + std::filesystem::path(name).extension().string());
    }
    std::filesystem::rename(baseName + ".st", temp + ".st");
    std::filesystem::copy_file(old.Path() + "/cddat.st", baseName + ".st");
    boxes.shown.clear();

    CatalogStorage storage;
    ASSERT_EQ(OpenCatalog(storage, baseName), 0) << bt3ErrText();
    CloseCatalog(storage);
    EXPECT_TRUE(StoredRecords() == before);
    EXPECT_EQ(FolderFiles(), kCatalogFiles);
}

}  // namespace
}  // namespace tunedex::testing
