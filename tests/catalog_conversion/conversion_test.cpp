#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "catalog/conversion/catalog_conversion.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/record/catalog_record.h"
#include "catalog/record/old_record.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/storage/catalog_swap.h"
#include "tests/catalog_conversion/conversion_fixture.h"
#include "tests/catalog_storage/unwritable_catalog.h"

namespace tunedex::testing {
namespace {

const std::vector<std::string> kCatalogFiles = {"cddat.mp", "cddat.nx", "cddat.st"};

std::string Bytes(const std::vector<char>& record) {
    return std::string(record.begin(), record.end());
}

TEST(OldRecordTest, TheNewFieldsComeInFrontOfTheTrackNames) {
    struct Case {
        const char* name;
        std::string old;
        size_t capacity;
        size_t length;  // 0: does not fit
    } const cases[] = {
        {"three names", OldRecord(2), 5050, OldRecord(2).size() + 46},
        {"no names", OldRecord(7).substr(0, 122), 5050, 168},
        {"cut inside the title", OldRecord(7).substr(0, 80), 5050, 168},
        {"exactly the room there is", OldRecord(3), OldRecord(3).size() + 46,
         OldRecord(3).size() + 46},
        {"a byte too long", OldRecord(3), OldRecord(3).size() + 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string converted(5050, '\x55');
        ASSERT_EQ(
            ConvertOldRecord(c.old.data(), c.old.size(), "19991231", converted.data(), c.capacity),
            c.length);
        if (c.length == 0) {
            EXPECT_EQ(converted, std::string(5050, '\x55')) << "nothing written";
            continue;
        }
        std::string expected(168, '\0');
        expected.replace(0, std::min<size_t>(c.old.size(), 122), c.old, 0, 122);
        expected[0] = static_cast<char>(200);
        expected[1] = 0;
        expected.replace(153, 8, "19991231");
        if (c.old.size() > 122) expected += c.old.substr(122);
        EXPECT_EQ(converted.substr(0, c.length), expected);
    }
}

class ConversionTest : public ConversionFixture {
protected:
    void Check() {
        ConversionContext context = Conversion();
        ShowResult(CheckCatalogVersion(context), MessageOwner::MainWindow);
    }
};

TEST_F(ConversionTest, EveryOldRecordBecomesOneOfTheNewFormat) {
    for (const int count : {1, 2, 60, 700}) {
        SCOPED_TRACE(count);
        bt3Unlink(baseName.c_str());
        ASSERT_EQ(CreateCatalog(baseName), 0);
        Plant(OldRecords(count));
        const std::vector<std::vector<char>> before = StoredRecords();
        progress = {};

        Check();

        EXPECT_TRUE(boxes.shown.empty());
        const std::vector<std::vector<char>> after = StoredRecords();
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < after.size(); ++k) {
            const std::string old = Bytes(before[k]);
            const std::string converted = Bytes(after[k]);
            ASSERT_EQ(converted.size(), old.size() + 46);
            EXPECT_EQ(ReadFormatVersion(converted.data()), 200);
            EXPECT_EQ(converted.substr(2, 120), old.substr(2, 120)) << "key, artist, title";
            EXPECT_EQ(ReadTextField(converted.data(), kWaveFolderOffset, kWaveFolderSize), "");
            EXPECT_EQ(ReadTextField(converted.data(), kCategoryOffset, kCategorySize), "");
            EXPECT_EQ(ReadTextField(converted.data(), kPurchaseDateOffset, kPurchaseDateSize),
                      kToday);
            EXPECT_EQ(ReadTextField(converted.data(), kCodesOffset, kCodesSize), "");
            EXPECT_EQ(converted.substr(168), old.substr(122)) << "track names";
        }
        EXPECT_EQ(progress.opened, 1);
        EXPECT_FALSE(progress.open);
        ASSERT_EQ(progress.advances.size(), static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(progress.advances[k], (std::pair<int64_t, int64_t>(k + 1, count)));
        }
        EXPECT_EQ(FolderFiles(), kCatalogFiles);
    }
}

TEST_F(ConversionTest, ACatalogThatNeedsNoConversionIsLeftUntouched) {
    struct Case {
        const char* name;
        std::vector<std::string> records;
    } const cases[] = {
        {"empty", {}},
        // Sample disc 1 comes first in disc-key order.
        {"first record of the new format, later ones old",
         {[] {
              std::string record = OldRecord(1);
              WriteFormatVersion(record.data(), 200);
              return record;
          }(),
          OldRecord(2), OldRecord(3)}},
        {"first record of neither format", {[] {
             std::string record = OldRecord(1);
             WriteFormatVersion(record.data(), 150);
             return record;
         }()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bt3Unlink(baseName.c_str());
        ASSERT_EQ(CreateCatalog(baseName), 0);
        Plant(c.records);
        const std::vector<std::string> before = FileBytes();
        progress = {};
        Check();
        EXPECT_TRUE(FileBytes() == before) << "the catalog's files changed";
        EXPECT_EQ(progress.opened, 0);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(ConversionTest, RecordsOfTheNewFormatAmongOldOnesAreKeptAsTheyAre) {
    std::string current = OldRecord(3);
    current.insert(122, std::string(46, '\0'));
    WriteFormatVersion(current.data(), 200);
    WriteTextField(current.data(), kCategoryOffset, kCategorySize, "Jazz");
    Plant({OldRecord(1), OldRecord(2), current});
    Check();
    const std::vector<std::vector<char>> after = StoredRecords();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(Bytes(after[2]), current);
    EXPECT_EQ(after[1].size(), OldRecord(2).size() + 46);
}

TEST_F(ConversionTest, FilesAnInterruptedRunLeftAreReplaced) {
    Plant(OldRecords(5));
    for (const char* extension : {".st", ".nx", ".mp", ".jn"}) {
        std::ofstream(ConversionTempBaseName(baseName) + extension) << "left over";
    }
    for (const char* extension : {".st", ".nx", ".mp"}) {
        std::ofstream(SwapKeepBaseName(baseName) + extension) << "left over";
    }
    Check();
    EXPECT_TRUE(boxes.shown.empty());
    const std::vector<std::vector<char>> after = StoredRecords();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(ReadFormatVersion(after[4].data()), 200);
    EXPECT_EQ(FolderFiles(), kCatalogFiles);
}

TEST_F(ConversionTest, AConversionFailingOnTheWayLeavesTheOldCatalogByteForByte) {
    Plant(OldRecords(300));
    const std::vector<std::string> before = FileBytes();
    // The library's last write of a whole run, found on copies of the catalog: a failure at any
    // write up to it fails the run, and none after it does.
    const std::filesystem::path copy = folder / "copy";
    std::filesystem::create_directory(copy);
    const std::string copyBase = (copy / "cddat").string();
    const auto runFailsAtWrite = [&](int64_t step) {
        // The catalog has no journal: neither has its copy, whatever the last run left.
        std::filesystem::remove(copyBase + ".jn");
        for (const char* extension : {".st", ".nx", ".mp"}) {
            std::filesystem::copy_file(baseName + extension, copyBase + extension,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        ConversionContext onCopy{copyBase, kToday, {}};
        bt3::faults::FailStep(bt3::faults::Step::kWrite, step);
        const bool failed = ConvertCatalog(onCopy).Failed();
        bt3::faults::FailStep(bt3::faults::Step::kWrite, 0);
        return failed;
    };
    int64_t lastFailing = 1;
    int64_t firstPassing = 1 << 20;
    ASSERT_TRUE(runFailsAtWrite(lastFailing));
    ASSERT_FALSE(runFailsAtWrite(firstPassing));
    while (firstPassing - lastFailing > 1) {
        const int64_t middle = (lastFailing + firstPassing) / 2;
        (runFailsAtWrite(middle) ? lastFailing : firstPassing) = middle;
    }
    const int64_t writes = lastFailing;
    ASSERT_GT(writes, 6);  // a commit writes its journal record and each changed part once

    struct Case {
        const char* name;
        bt3::faults::Step kind;
        int64_t step;
    } const cases[] = {
        {"the first write", bt3::faults::Step::kWrite, 1},
        {"a write in the middle", bt3::faults::Step::kWrite, writes / 2},
        {"the last write of the library", bt3::faults::Step::kWrite, writes},
        {"a write shortly before it", bt3::faults::Step::kWrite, writes - 3},
        {"the first allocation", bt3::faults::Step::kAllocation, 1},
        {"an allocation later on", bt3::faults::Step::kAllocation, 40},
    };
    bool progressBehindBox = false;
    boxes.onShow = [&] { progressBehindBox = progress.open; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        progress = {};
        progressBehindBox = false;
        bt3::faults::FailStep(c.kind, c.step);
        Check();
        bt3::faults::FailStep(c.kind, 0);
        EXPECT_TRUE(FileBytes() == before) << "the catalog's files changed";
        EXPECT_TRUE(progressBehindBox) << "the failure is told in front of the run's window";
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.find("The catalog '" + baseName +
                                           "' could not be converted to the new record format "
                                           "and is left as it was:\n"),
                  0u)
            << boxes.shown[0].text;
        EXPECT_EQ(boxes.shown[0].caption, "Error!");
        EXPECT_FALSE(progress.open);
        EXPECT_EQ(FolderFiles(),
                  (std::vector<std::string>{"cddat.mp", "cddat.nx", "cddat.st", "copy"}));
    }
    boxes.onShow = nullptr;
    // And the catalog converts once nothing fails.
    Check();
    EXPECT_EQ(StoredRecords().size(), 300u);
    EXPECT_EQ(ReadFormatVersion(StoredRecords()[0].data()), 200);
}

// A record the new format would make longer than a record may be stops the conversion, and
// the message names it and says why.
TEST_F(ConversionTest, ARecordTooLongToConvertIsNamedWithTheReason) {
    std::string tooLong = OldRecord(2);
    tooLong.resize(5050 - 46 + 1, 'x');
    Plant({OldRecord(1), tooLong, OldRecord(3)});
    const std::vector<std::string> before = FileBytes();
    Check();
    EXPECT_TRUE(FileBytes() == before) << "the catalog's files changed";
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string name = ReadTextField(tooLong.data(), kArtistOffset, kArtistSize) + " : " +
                             ReadTextField(tooLong.data(), kTitleOffset, kTitleSize);
    EXPECT_EQ(boxes.shown[0].text,
              "The catalog '" + baseName +
                  "' could not be converted to the new record format and is left as it was:\n"
                  "the record '" +
                  name +
                  "' would be 5051 bytes long in the new format, more than the 5050 bytes a "
                  "record may hold");
}

TEST_F(ConversionTest, ACatalogThatCanOnlyBeReadIsNotConverted) {
    Plant(OldRecords(3));
    const std::vector<std::string> before = FileBytes();
    {
        UnwritableCatalog unwritable(baseName);
        Check();
    }
    EXPECT_TRUE(FileBytes() == before) << "the catalog's files changed";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The catalog '" + baseName +
                                       "' could not be converted to the new record format and is "
                                       "left as it was:\nthe catalog can only be read");
    EXPECT_EQ(progress.opened, 0);
}

}  // namespace
}  // namespace tunedex::testing
