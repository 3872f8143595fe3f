#include "app/startup/command_line.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tunedex {
namespace {

bool IsCatalogOnlySwitch(const std::string& token) {
    return token.size() == 2 && token[0] == '/' &&
           std::tolower(static_cast<unsigned char>(token[1])) == 'a';
}

// The value of "--name=value" when the token is that option.
std::optional<std::string> OptionValue(const std::string& token, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    if (token.rfind(prefix, 0) != 0) return std::nullopt;
    return token.substr(prefix.size());
}

// The catalog names its three files by extension; only the file name's own extension goes,
// so a dot in a folder name does not move the catalog elsewhere.
std::string CatalogBaseNameOf(const std::string& token,
                              const std::filesystem::path& currentDirectory) {
    std::filesystem::path path(token);
    if (path.is_relative()) path = currentDirectory / path;
    path = path.lexically_normal();
    if (path.has_extension()) path.replace_extension();
    return path.string();
}

bool EndsWithCueExtension(const std::string& token) {
    if (token.size() < 4) return false;
    std::string extension = token.substr(token.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cue";
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "%20" and the like back to their bytes; a malformed escape stays as it is.
std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            decoded +=
                static_cast<char>(16 * HexDigitValue(text[i + 1]) + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// A desktop launching us with the URIs it holds: "file:///..." for a file, "cdda://sr0" for the
// audio CD it has just found in /dev/sr0. Anything else names nothing we can open.
struct UriTarget {
    std::string path;
    bool drive = false;
    std::string error;
};
std::optional<UriTarget> TargetOfUri(const std::string& token) {
    const std::size_t schemeEnd = token.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return std::nullopt;
    const std::string scheme = token.substr(0, schemeEnd);
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
        return std::nullopt;
    std::string rest = token.substr(schemeEnd + 3);
    if (scheme == "file") {
        const std::size_t pathStart = rest.find('/');  // after an authority such as "localhost"
        if (pathStart == std::string::npos)
            return UriTarget{"", false, "'" + token + "' names no file"};
        return UriTarget{PercentDecoded(rest.substr(pathStart)), false, ""};
    }
    if (scheme == "cdda") {
        while (!rest.empty() && rest.back() == '/') rest.pop_back();
        rest = PercentDecoded(rest);
        if (rest.empty() || rest.find('/') != std::string::npos)
            return UriTarget{"", true, "'" + token + "' names no CD drive"};
        return UriTarget{"/dev/" + rest, true, ""};
    }
    return UriTarget{"", false, "'" + token + "' is not a local file"};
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
            if (drive->empty())
                result.error = "option '--drive' needs a device, an image or 'demo'";
            result.drive = *drive;
        } else if (const auto home = OptionValue(token, "home")) {
            if (home->empty()) result.error = "option '--home' needs a folder";
            result.home = std::filesystem::absolute(currentDirectory / *home).lexically_normal();
        } else if (token.size() > 1 && token[0] == '-') {
            result.error = "unknown option '" + token + "'";
        } else if (const auto target = TargetOfUri(token)) {
            result.error = target->error;
            if (target->drive || EndsWithCueExtension(target->path)) {
                result.drive = target->path;
            } else if (result.error.empty()) {
                result.catalogBaseName = CatalogBaseNameOf(target->path, currentDirectory);
            }
        } else if (EndsWithCueExtension(token)) {
            // A disc image, as a file manager hands over a CUE sheet; the same as --drive=.
            result.drive = token;
        } else if (!token.empty()) {
            result.catalogBaseName = CatalogBaseNameOf(token, currentDirectory);
        }
        if (!result.error.empty()) break;
    }
    return result;
}

std::string CommandLineUsage() {
    return "Usage: tunedex [OPTION]... [/a] [CATALOG | IMAGE.cue]\n"
           "Play audio CDs and keep a catalog of your discs.\n"
           "\n"
           "  /a                      run without a CD drive (catalog only)\n"
           "  CATALOG                 the catalog to use (its .nx, .mp and .st files);\n"
           "                          default: cddat in the home folder\n"
           "  IMAGE.cue               a disc image to put in the drive, as --drive=IMAGE.cue\n"
           "  --drive=DEVICE|IMAGE    the CD drive (e.g. /dev/sr0) or a disc image (.cue)\n"
           "  --drive=demo            a generated demo disc\n"
           "  --home=DIR              keep tunedex.ini and the default catalog in DIR\n"
           "  --help                  show this help and exit\n"
           "  --version               show the version and exit\n";
}

}  // namespace tunedex
