// A second process is kept out while the first holds the catalog for exclusive use.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

// Outcome of opening a catalog in a separate program started through the shell, which prints an
// error number and exits with zero when the open succeeded. The tests compare this outcome with
// what the first process holds at that moment, and then read the index file or the two-byte
// "proc.id" counter to see what the other process left behind.
struct ProbeResult {
    bool opened;
    // As printed by the probe; -1 when no number could be read.
    int error;
};

// Runs the probe in `folder`, the other process's current directory.
ProbeResult OpenFromAnotherProcess(const std::string& base, int mode,
                                   const std::string& folder = ".") {
    // The directory changes before the probe starts, so a relative `base` would be resolved
    // against `folder`. If the change fails, the probe does not run.
    const std::string command =
        "cd '" + folder + "' && " + TUNEDEX_OPEN_PROBE + " '" + base + "' " + std::to_string(mode);
    FILE* pipe = ::popen(command.c_str(), "r");
    int error = -1;
    if (pipe == nullptr || std::fscanf(pipe, "%d", &error) != 1) return {false, -1};
    // Waits for the probe to end, so nothing it held open outlasts this call.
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

TEST_F(Bt3Exclusive, EachProcessRaisesTheCounterForTheNext) {
    struct Case {
        int stored;  // in "proc.id" before the other process starts
        // 32767 is the largest int16, so the counter restarts at 1 instead of turning negative.
        // Both 0 and -5 give 2, just as a stored 1 plus one would.
        int after;
    } const cases[] = {{7, 8}, {32767, 1}, {0, 2}, {-5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const ScratchFolder working;
        const std::string counter = working.Path() + "/proc.id";
        // The temporary stream closes at the end of this statement, so both bytes are in the file
        // before the patch.
        std::ofstream(counter, std::ios::binary) << std::string(2, '\0');
        PatchInt16(counter, 0, c.stored);
        EXPECT_TRUE(OpenFromAnotherProcess(base_, kCatalogOpenMode, working.Path()).opened);
        EXPECT_EQ(Int16At(FileBytes(counter), 0), c.after);
    }
}

TEST_F(Bt3Exclusive, CounterFileIsNeverWrittenThroughALink) {
    // A shared working folder where someone left "proc.id" pointing at another file.
    const ScratchFolder shared;
    const std::string victim = shared.Path() + "/victim";
    std::ofstream(victim) << "precious";
    ASSERT_EQ(::symlink(victim.c_str(), (shared.Path() + "/proc.id").c_str()), 0);
    // The link must not make the open fail; the counter goes elsewhere instead.
    const ProbeResult result = OpenFromAnotherProcess(base_, kCatalogOpenMode, shared.Path());
    EXPECT_TRUE(result.opened) << result.error;
    EXPECT_EQ(FileBytes(victim), "precious");
    EXPECT_EQ(FileBytes(folder_.Path() + "/proc.id").size(), 2u)
        << "the catalog's folder keeps the counter";
}

}  // namespace
}  // namespace tunedex::testing
