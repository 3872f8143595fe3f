#pragma once

// A fresh folder per test under the system's temporary folder, named after the test and the
// process (so parallel runs of the same test stay apart), removed when the process ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tunedex {

inline struct TestFolderSweeper {
    ~TestFolderSweeper() {
        std::error_code ignored;
        for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
    }
    std::vector<std::filesystem::path> folders;
} testFolderSweeper;

inline std::filesystem::path FreshTestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tunedex-mci-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                       "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    testFolderSweeper.folders.push_back(folder);
    return folder;
}

}  // namespace tunedex
