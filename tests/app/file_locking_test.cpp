#include <gtest/gtest.h>

#include "platform/file_locking.h"

namespace tunedex {
namespace {

TEST(FileLocking, WorksInTheCatalogFolderAndLeavesNothingBehind) {
    std::string folder = (std::filesystem::temp_directory_path() / "tunedex-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    EXPECT_TRUE(CheckFileLocking(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A catalog folder that does not exist yet is tested where it will be made.
    EXPECT_TRUE(CheckFileLocking(std::filesystem::path(folder) / "new" / "deeper"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tunedex
