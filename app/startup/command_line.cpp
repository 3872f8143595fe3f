#include "app/startup/command_line.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tunedex {
namespace {

bool IsCatalogOnlySwitch(const std::string& token) {
    return token.size() == 2 && token[0] == '/' && std::tolower(static_cast<unsigned char>(token[1])) == 'a';
}

// The value of "--name=value" when the token is that option.
std::optional<std::string> OptionValue(const std::string& token, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    if (token.rfind(prefix, 0) != 0) return std::nullopt;
    return token.substr(prefix.size());
}

// The catalog names its three files by extension; only the file name's own extension goes,
// so a dot in a folder name does not move the catalog elsewhere.
std::string CatalogBaseNameOf(const std::string& token, const std::filesystem::path& currentDirectory) {
    std::filesystem::path path(token);
    if (path.is_relative()) path = currentDirectory / path;
    path = path.lexically_normal();
    if (path.has_extension()) path.replace_extension();
    return path.string();
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::filesystem::path& currentDirectory) {
    CommandLine result;
    for (const std::string& token : arguments) {
        if (IsCatalogOnlySwitch(token)) {
            result.catalogOnly = true;
        } else if (token == "--help" || token == "-h") {
            result.showHelp = true;
        } else if (token == "--version") {
            result.showVersion = true;
        } else if (const auto drive = OptionValue(token, "drive")) {
            if (drive->empty()) result.error = "option '--drive' needs a device, an image or 'demo'";
            result.drive = *drive;
        } else if (const auto home = OptionValue(token, "home")) {
            if (home->empty()) result.error = "option '--home' needs a folder";
            result.home = std::filesystem::absolute(currentDirectory / *home).lexically_normal();
        } else if (token.size() > 1 && token[0] == '-') {
            result.error = "unknown option '" + token + "'";
        } else if (!token.empty()) {
            result.catalogBaseName = CatalogBaseNameOf(token, currentDirectory);
        }
        if (!result.error.empty()) break;
    }
    return result;
}

std::string CommandLineUsage() {
    return "Usage: tunedex [OPTION]... [/a] [CATALOG]\n"
           "Play audio CDs and keep a catalog of your discs.\n"
           "\n"
           "  /a                      run without a CD drive (catalog only)\n"
           "  CATALOG                 the catalog to use (its .nx, .mp and .st files);\n"
           "                          default: cddat in the home folder\n"
           "  --drive=DEVICE|IMAGE    the CD drive (e.g. /dev/sr0) or a disc image (.cue)\n"
           "  --drive=demo            a generated demo disc\n"
           "  --home=DIR              keep tunedex.ini and the default catalog in DIR\n"
           "  --help                  show this help and exit\n"
           "  --version               show the version and exit\n";
}

}  // namespace tunedex
