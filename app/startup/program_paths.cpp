#include "app/startup/program_paths.h"

#include <unistd.h>

namespace tunedex {
namespace {

std::filesystem::path XdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const char* fallbackUnderHome) {
    const std::string value = environment(variable);
    // Relative values are invalid by the XDG rules and are ignored.
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value) / "tunedex";
    return std::filesystem::path(environment("HOME")) / fallbackUnderHome / "tunedex";
}

// An installed program has its menu entry in ../share/applications; it keeps the user's files in
// the user's folders even where it could write its own, as in ~/.local/bin.
bool IsInstalled(const std::filesystem::path& programDirectory) {
    std::error_code ignored;
    return std::filesystem::exists(
        programDirectory / ".." / "share" / "applications" / (std::string(kDesktopId) + ".desktop"),
        ignored);
}

}  // namespace

ProgramPaths ResolveProgramPaths(const std::filesystem::path& programDirectory,
                                 const std::filesystem::path& home,
                                 const EnvironmentLookup& environment) {
    ProgramPaths paths;
    paths.programDirectory = programDirectory;
    if (!home.empty()) {
        paths.dataDirectory = home;
        paths.settingsFile = home / "tunedex.ini";
    } else if (::access(programDirectory.c_str(), W_OK) == 0 && !IsInstalled(programDirectory)) {
        paths.dataDirectory = programDirectory;
        paths.settingsFile = programDirectory / "tunedex.ini";
    } else {
        paths.dataDirectory = XdgFolder(environment, "XDG_DATA_HOME", ".local/share");
        paths.settingsFile = XdgFolder(environment, "XDG_CONFIG_HOME", ".config") / "tunedex.ini";
    }
    return paths;
}

std::filesystem::path RunningProgramDirectory() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path();
    return program.parent_path();
}

std::string DefaultCatalogBaseName(const ProgramPaths& paths) {
    return (paths.dataDirectory / "cddat").string();
}

}  // namespace tunedex
