#include "recording/disc_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "resources/show_result.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/mci/test_folder.h"

namespace tunedex {
namespace {

namespace fs = std::filesystem;
constexpr std::int32_t k76m08s = 76 * 60000 + 8 * 1000 + 500;

CurrentDisc Disc(const std::string& artist, const std::string& title) {
    CurrentDisc disc;
    disc.artist = artist;
    disc.title = title;
    return disc;
}

class DiscFolderTest : public ::testing::Test {
protected:
    fs::path catalogFolder = FreshTestFolder();
    std::string base = (catalogFolder / "cddat").string();
    testing::ScriptedMessageBoxes boxes;
    fs::path folder;  // what the last Prepare made

    Result Prepare(CurrentDisc& disc, std::int32_t discLengthMs = k76m08s) {
        return PrepareDiscFolder(disc, discLengthMs, base, folder);
    }
};

TEST_F(DiscFolderTest, ANewDiscGetsTheFirstFreeNumberOfItsLettersAndLength) {
    CurrentDisc first = Disc("Bluebird", "Gold");
    ASSERT_FALSE(Prepare(first).Failed());
    EXPECT_EQ(folder, catalogFolder / "sounds" / "B" / "G760801");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(first.waveFolder, "B\\G760801");
    EXPECT_FALSE(first.recordModified);

    CurrentDisc second = Disc("Blue Notes", "Grey");
    ASSERT_FALSE(Prepare(second).Failed());
    EXPECT_EQ(second.waveFolder, "B\\G760802");

    CurrentDisc digits = Disc("4 Seasons", "gold");
    ASSERT_FALSE(Prepare(digits, 5 * 60000).Failed());
    EXPECT_EQ(digits.waveFolder, "0\\G050001");
    EXPECT_TRUE(fs::is_directory(catalogFolder / "sounds" / "0" / "G050001"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DiscFolderTest, AFileOfTheSameNameIsPassedOver) {
    fs::create_directories(catalogFolder / "sounds" / "B");
    { std::ofstream(catalogFolder / "sounds" / "B" / "G760801") << "x"; }
    CurrentDisc disc = Disc("Bluebird", "Gold");
    ASSERT_FALSE(Prepare(disc).Failed());
    EXPECT_EQ(disc.waveFolder, "B\\G760802");
}

TEST_F(DiscFolderTest, AKeptFolderIsUsedAndMadeAgainWhenGone) {
    CurrentDisc disc = Disc("Bluebird", "Gold");
    disc.waveFolder = "X\\Y010203";
    ASSERT_FALSE(Prepare(disc).Failed());
    EXPECT_EQ(folder, catalogFolder / "sounds" / "X" / "Y010203");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(disc.waveFolder, "X\\Y010203");
}

TEST_F(DiscFolderTest, AStoredNameOfAnyOtherFormGetsANewFolder) {
    CurrentDisc disc = Disc("Bluebird", "Gold");
    disc.waveFolder = "..\\..\\etc";
    ASSERT_FALSE(Prepare(disc).Failed());
    EXPECT_EQ(disc.waveFolder, "B\\G760801");
}

TEST_F(DiscFolderTest, ALetterFolderThatCannotBeMadeIsSaid) {
    fs::create_directories(catalogFolder / "sounds");
    { std::ofstream(catalogFolder / "sounds" / "B") << "a file where the folder goes"; }
    CurrentDisc disc = Disc("Bluebird", "Gold");
    ShowResult(Prepare(disc), MessageOwner::MainWindow);
    EXPECT_TRUE(folder.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Cannot create directory: '" + (catalogFolder / "sounds" / "B").string() + "'");
    EXPECT_TRUE(disc.waveFolder.empty());
}

}  // namespace
}  // namespace tunedex
