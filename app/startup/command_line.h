#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tunedex {

// What the command line asks for. The shell has already split it into tokens, so a path with
// blanks is one token. A desktop may hand over file:// and cdda:// URIs instead of paths.
struct CommandLine {
    bool catalogOnly = false;     // "/a": run without a CD drive
    std::string catalogBaseName;  // full path without the file name's extension; empty: default
    std::string drive;            // --drive=DEVICE-OR-IMAGE, or "demo"; also a path ending in
                                  // .cue, a file:// URI of one, or cdda://DEVICE-NAME
    std::filesystem::path home;   // --home=DIR: settings and default catalog there
    bool showHelp = false;
    bool showVersion = false;
    std::string error;  // set for an unknown or malformed option
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::filesystem::path& currentDirectory);

// The --help text.
std::string CommandLineUsage();

}  // namespace tunedex
