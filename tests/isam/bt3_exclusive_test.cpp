// A second process is kept out while the first holds the catalog for exclusive use.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

struct ProbeResult {
    bool opened;
    int error;
};

ProbeResult OpenFromAnotherProcess(const std::string& base, int mode) {
    const std::string command =
        std::string(TUNEDEX_OPEN_PROBE) + " '" + base + "' " + std::to_string(mode);
    FILE* pipe = ::popen(command.c_str(), "r");
    int error = -1;
    if (pipe == nullptr || std::fscanf(pipe, "%d", &error) != 1) return {false, -1};
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, error};
}

using Bt3Exclusive = CatalogTest;

TEST_F(Bt3Exclusive, SecondProcessIsRefusedWhileTheFirstHoldsTheCatalog) {
    Open();
    const ProbeResult whileHeld = OpenFromAnotherProcess(base_, kCatalogOpenMode);
    EXPECT_FALSE(whileHeld.opened);
    EXPECT_EQ(whileHeld.error, 13);
    EXPECT_FALSE(OpenFromAnotherProcess(base_, kBt3ReadWrite).opened)
        << "also without asking for exclusive use";
    Close();
    const ProbeResult afterClose = OpenFromAnotherProcess(base_, kCatalogOpenMode);
    EXPECT_TRUE(afterClose.opened);
    EXPECT_EQ(Int16At(Index(), 66), 0) << "the other process gave it back";
}

TEST_F(Bt3Exclusive, ProcessesTakeDifferentNumbers) {
    Open();
    const int mine = Int16At(Index(), 66);
    Close();
    // The other process's number shows in the owner field while it holds the files; the
    // probe closes at once, so compare the counter file instead.
    const std::string counter = FileBytes("proc.id");
    ASSERT_EQ(counter.size(), 2u);
    OpenFromAnotherProcess(base_, kCatalogOpenMode);
    const std::string after = FileBytes("proc.id");
    EXPECT_NE(Int16At(after, 0), Int16At(counter, 0));
    EXPECT_GT(Int16At(counter, 0), mine);
}

}  // namespace
}  // namespace tunedex::testing
