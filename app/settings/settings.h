#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tunedex {

// Every option that survives a restart; each member is named after its key in tunedex.ini.
struct Settings {
    int16_t onstart = 0;
    int16_t minimized = 0;
    int16_t titlebar = 0;
    int16_t on_top = 0;
    int16_t fwd_rew_speed = 5;
    int16_t hide = 0;
    int16_t onexit = 0;
    int16_t ShowIconic = 0;
    int16_t AutoRepeat = 0;
    int16_t OnNewCD = 0;
    int16_t AutoSave = 1;
    int16_t IntroSeconds = 5;
    uint16_t VolumeCDLeft = 0;
    uint16_t VolumeCDRight = 0;
    uint16_t VolumeLineInLeft = 0;
    uint16_t VolumeLineInRight = 0;
    int16_t VolumeLockedLR = 1;
    int32_t RecordSamplingRate = 11025;
    int16_t RecordStereo = 0;
    int16_t Record16Bits = 0;
    int16_t RecordTime = 5;
    int16_t XPosition = 0;
    int16_t YPosition = 0;
    int16_t YSize = -1;
    std::array<std::string, 50> Category;  // at most 20 characters each; an empty slot ends the list
    std::array<std::string, 26> Code;      // names of the codes A to Z, at most 50 characters each
};

constexpr const char* kSettingsSection = "tunedex";
constexpr size_t kCategoryTextLimit = 20;
constexpr size_t kCodeTextLimit = 50;

// The main window's place as the settings keep it; absent while the window is minimized.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int outerHeight = 0;
};

// Reads every key; a missing file or key gives its default. A path that ReadIniFile refuses
// (not a regular file, or too large) gives every default and one line on standard error.
Settings LoadSettings(const std::filesystem::path& iniPath);

// Writes every key (the placement keys only when `placement` is given) and keeps everything else
// in the file. A file that cannot be written is not reported; a path that ReadIniFile refuses
// is left alone, with one line on standard error.
void SaveSettings(const Settings& settings, const std::filesystem::path& iniPath,
                  const std::optional<WindowPlacement>& placement);

// The old platform's profile integer: leading blanks, an optional sign, digits up to the first
// non-digit (none gives 0), kept as a 16-bit value.
uint16_t ParseProfileInt(const std::string& text);

}  // namespace tunedex
