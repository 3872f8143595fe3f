#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tunedex {

// The program's name on the desktop: its menu entry (ID.desktop), icon and AppStream id.
inline constexpr char kDesktopId[] = "org.tunedex.Tunedex";

// Where the program keeps its settings file and its default catalog.
struct ProgramPaths {
    std::filesystem::path programDirectory;  // the folder of the program file
    std::filesystem::path settingsFile;      // tunedex.ini
    std::filesystem::path dataDirectory;     // holds the default catalog "cddat"
};

using EnvironmentLookup = std::function<std::string(const char* name)>;

// A writable program folder is a portable install and keeps everything beside the program,
// unless it was installed with its menu entry (PREFIX/bin beside PREFIX/share/applications);
// otherwise the user's configuration and data folders (XDG) hold them. An explicit home
// folder holds both.
ProgramPaths ResolveProgramPaths(const std::filesystem::path& programDirectory,
                                 const std::filesystem::path& home,
                                 const EnvironmentLookup& environment);

// The folder of the running program file.
std::filesystem::path RunningProgramDirectory();

// The default catalog's base name in a data folder.
std::string DefaultCatalogBaseName(const ProgramPaths& paths);

}  // namespace tunedex
