#include <gtest/gtest.h>

#include <map>

#include "app/startup/program_paths.h"

namespace tunedex {
namespace {

EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values](const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    };
}

TEST(ProgramPaths, HomeOptionHoldsBoth) {
    const ProgramPaths paths = ResolveProgramPaths("/usr/bin", "/tmp/td", FakeEnvironment({}));
    EXPECT_EQ(paths.settingsFile, std::filesystem::path("/tmp/td/tunedex.ini"));
    EXPECT_EQ(DefaultCatalogBaseName(paths), "/tmp/td/cddat");
}

TEST(ProgramPaths, WritableProgramFolderIsPortable) {
    const auto folder = std::filesystem::temp_directory_path();
    const ProgramPaths paths = ResolveProgramPaths(folder, {}, FakeEnvironment({}));
    EXPECT_EQ(paths.settingsFile, folder / "tunedex.ini");
    EXPECT_EQ(paths.dataDirectory, folder);
}

TEST(ProgramPaths, ReadOnlyProgramFolderUsesXdgFolders) {
    const std::filesystem::path missing = "/nonexistent/tunedex/bin";
    const ProgramPaths plain = ResolveProgramPaths(missing, {}, FakeEnvironment({{"HOME", "/home/ann"}}));
    EXPECT_EQ(plain.settingsFile, std::filesystem::path("/home/ann/.config/tunedex/tunedex.ini"));
    EXPECT_EQ(DefaultCatalogBaseName(plain), "/home/ann/.local/share/tunedex/cddat");

    const ProgramPaths xdg = ResolveProgramPaths(
        missing, {},
        FakeEnvironment({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "relative"}}));
    EXPECT_EQ(xdg.settingsFile, std::filesystem::path("/cfg/tunedex/tunedex.ini"));
    EXPECT_EQ(xdg.dataDirectory, std::filesystem::path("/home/ann/.local/share/tunedex"));
}

}  // namespace
}  // namespace tunedex
