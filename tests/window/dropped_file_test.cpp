#include "app/window/dropped_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tunedex {
namespace {

class DroppedFileTest : public ::testing::Test {
protected:
    DroppedFileTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tunedex-drop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::create_directories(folder_ / "sheets");
        std::filesystem::create_directories(folder_ / "empty");
        for (const char* name : {"disc.cue", "DISC2.CUE", "image.nrg", "cat.st", "cat.nx", "lone.nx",
                                 "notes.txt", "sheets/b.cue", "sheets/a.cue", "sheets/a.bin"}) {
            std::ofstream(folder_ / name) << "x";
        }
    }
    ~DroppedFileTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(DroppedFileTest, ImagesFoldersWithASheetAndCatalogFilesAreTaken) {
    const struct {
        const char* dropped;
        DroppedKind kind;
        const char* taken;
    } cases[] = {
        {"disc.cue", DroppedKind::DiscImage, "disc.cue"},
        {"DISC2.CUE", DroppedKind::DiscImage, "DISC2.CUE"},
        {"image.nrg", DroppedKind::DiscImage, "image.nrg"},
        {"sheets", DroppedKind::DiscImage, "sheets/a.cue"},  // the first sheet by name
        {"empty", DroppedKind::Nothing, ""},
        {"cat.st", DroppedKind::Catalog, "cat.st"},
        {"cat.nx", DroppedKind::Catalog, "cat.st"},  // named by its store file
        {"lone.nx", DroppedKind::Nothing, ""},       // no store beside it
        {"notes.txt", DroppedKind::Nothing, ""},
        {"missing.cue", DroppedKind::Nothing, ""},
    };
    for (const auto& c : cases) {
        const DroppedFile dropped = WhatWasDropped(folder_ / c.dropped);
        EXPECT_EQ(dropped.kind, c.kind) << c.dropped;
        if (c.kind != DroppedKind::Nothing) {
            EXPECT_EQ(dropped.path, folder_ / c.taken) << c.dropped;
        }
    }
}

}  // namespace
}  // namespace tunedex
