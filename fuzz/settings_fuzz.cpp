// Reads a mutated tunedex.ini as the program does at start-up, within the limits of each value;
// for some inputs it then saves what it read and reads it again, as at exit and the next start.
// The second read must give back exactly the values saved, the lines before and after the program's
// section must stay as they were, and saving the same values again must leave the file as it is.
// Anything else, a crash or an out-of-bounds access is a finding.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/settings/ini_file.h"
#include "app/settings/settings_file.h"
#include "fuzz/file_bytes.h"
#include "fuzz/require.h"
#include "fuzz/scratch_folder.h"

namespace {

using namespace tunedex;

auto Values(const Settings& s) {
    return std::tie(s.onstart, s.minimized, s.titlebar, s.on_top, s.fwd_rew_speed, s.hide, s.onexit,
                    s.ShowIconic, s.AutoRepeat, s.OnNewCD, s.AutoSave, s.IntroSeconds,
                    s.VolumeCDLeft, s.VolumeCDRight, s.VolumeLineInLeft, s.VolumeLineInRight,
                    s.VolumeLockedLR, s.RecordSamplingRate, s.RecordStereo, s.Record16Bits,
                    s.RecordTime, s.XPosition, s.YPosition, s.YSize, s.Category, s.Code);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A file keeps no blanks around a value, so a text that was cut to its limit right after one
// comes back without it.
void DropTrailingBlanks(std::string& text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

Settings AsSaved(Settings settings) {
    for (std::string& text : settings.Category) DropTrailingBlanks(text);
    for (std::string& text : settings.Code) DropTrailingBlanks(text);
    return settings;
}

// The name of a "[name]" line in lower case, for finding the program's section.
std::optional<std::string> SectionName(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    const std::size_t close = line.find(']');
    if (line.size() < 2 || line.front() != '[' || close == std::string_view::npos)
        return std::nullopt;
    std::string_view name = line.substr(1, close - 1);
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The lines a save must keep: those before the program's first section, and those from the
// section after it on (everything when the file has no such section).
void CheckOtherLinesKept(const std::vector<std::string>& before,
                         const std::vector<std::string>& after) {
    std::size_t header = 0;
    while (header < before.size() && SectionName(before[header]) != kSettingsSection) ++header;
    std::size_t next = std::min(header + 1, before.size());
    while (next < before.size() && !SectionName(before[next])) ++next;
    const std::size_t tail = before.size() - next;
    FUZZ_REQUIRE(after.size() >= before.size());
    FUZZ_REQUIRE(
        std::equal(before.begin(), before.begin() + std::ptrdiff_t(header), after.begin()));
    FUZZ_REQUIRE(std::equal(before.end() - std::ptrdiff_t(tail), before.end(),
                            after.end() - std::ptrdiff_t(tail)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = fuzzing::ScratchFolder() / "tunedex.ini";
    fuzzing::WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings read = LoadSettings(path);
    for (const std::string& text : read.Category) FUZZ_REQUIRE(text.size() <= kCategoryTextLimit);
    for (const std::string& text : read.Code) FUZZ_REQUIRE(text.size() <= kCodeTextLimit);
    // The rate is read from the value's first five characters.
    FUZZ_REQUIRE(read.RecordSamplingRate >= -9999 && read.RecordSamplingRate <= 99999);

    // Each read looks every one of the hundred keys up from the top of the file: under the
    // sanitizers a saved file takes some twenty milliseconds. A save and a read-back take four
    // times that, so they run for one input length in eight and reading gets most of the time.
    // Odd lengths save as a program whose window is not minimized, with its place.
    if (size % 16 >= 2) return 0;
    const IniFile original = ReadIniFile(path);
    const Settings saved = AsSaved(read);
    std::optional<WindowPlacement> placement;
    if (size % 2 == 1) placement = WindowPlacement{saved.XPosition, saved.YPosition, saved.YSize};

    SaveSettings(saved, path, placement);
    FUZZ_REQUIRE(Values(LoadSettings(path)) == Values(saved));
    const std::string once = fuzzing::ReadFileBytes(path);
    CheckOtherLinesKept(original.lines, ReadIniFile(path).lines);

    SaveSettings(saved, path, placement);
    FUZZ_REQUIRE(fuzzing::ReadFileBytes(path) == once);
    return 0;
}
