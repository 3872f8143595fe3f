#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace tunedex {

constexpr const char* kSettingsSection = "tunedex";
// Keys of ours that the old program did not have, apart from its own.
constexpr const char* kDesktopSection = "desktop";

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

// Whether the file holds `key` (compared without case) in the settings section; a first start
// finds none.
bool SettingsFileHasKey(const std::filesystem::path& iniPath, const std::string& key);

// The old platform's profile integer: leading blanks, an optional sign, digits up to the first
// non-digit (none gives 0), kept as a 16-bit value.
uint16_t ParseProfileInt(const std::string& text);

}  // namespace tunedex
