#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tunedex {

// What the command line asks for. The shell has already split it into tokens, so a path with
// blanks is one token.
struct CommandLine {
    bool catalogOnly = false;      // "/a": run without a CD drive
    std::string catalogBaseName;   // full path without the file name's extension; empty: default
    std::string drive;             // --drive=DEVICE-OR-IMAGE, or "demo"
    std::filesystem::path home;    // --home=DIR: settings and default catalog there
    bool showHelp = false;
    bool showVersion = false;
    std::string error;             // set for an unknown or malformed option
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::filesystem::path& currentDirectory);

// The --help text.
std::string CommandLineUsage();

}  // namespace tunedex
