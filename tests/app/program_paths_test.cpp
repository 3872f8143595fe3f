#include "app/startup/program_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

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

// Installed into a prefix the user can write (~/.local): the program folder is not the place.
TEST(ProgramPaths, InstalledProgramUsesXdgFoldersInAWritablePrefix) {
    const auto prefix =
        std::filesystem::temp_directory_path() / ("tunedex-prefix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "applications");
    const auto environment = FakeEnvironment({{"HOME", "/home/ann"}});
    EXPECT_EQ(ResolveProgramPaths(prefix / "bin", {}, environment).dataDirectory, prefix / "bin");
    { std::ofstream entry(prefix / "share" / "applications" / "org.tunedex.Tunedex.desktop"); }
    const ProgramPaths installed = ResolveProgramPaths(prefix / "bin", {}, environment);
    EXPECT_EQ(installed.settingsFile,
              std::filesystem::path("/home/ann/.config/tunedex/tunedex.ini"));
    EXPECT_EQ(installed.dataDirectory, std::filesystem::path("/home/ann/.local/share/tunedex"));
    std::filesystem::remove_all(prefix);
}

TEST(ProgramPaths, ReadOnlyProgramFolderUsesXdgFolders) {
    const std::filesystem::path missing = "/nonexistent/tunedex/bin";
    const ProgramPaths plain =
        ResolveProgramPaths(missing, {}, FakeEnvironment({{"HOME", "/home/ann"}}));
    EXPECT_EQ(plain.settingsFile, std::filesystem::path("/home/ann/.config/tunedex/tunedex.ini"));
    EXPECT_EQ(DefaultCatalogBaseName(plain), "/home/ann/.local/share/tunedex/cddat");

    const ProgramPaths xdg = ResolveProgramPaths(
        missing, {},
        FakeEnvironment(
            {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "relative"}}));
    EXPECT_EQ(xdg.settingsFile, std::filesystem::path("/cfg/tunedex/tunedex.ini"));
    EXPECT_EQ(xdg.dataDirectory, std::filesystem::path("/home/ann/.local/share/tunedex"));
}

}  // namespace
}  // namespace tunedex
