#pragma once

// The handlers of the Options (OPTIONS) and Start options (STARTOPTIONS) dialogs: they show
// the settings and, on OK, write the dialog's choices into them; Cancel changes nothing.

#include <functional>

#include "settings/settings.h"
#include "platform/dialogs/dialog_handler.h"
#include "player/player_view.h"

namespace tunedex {

enum OptionsDialogId : int {
    kOptionsIntervalEdit = 1016,
    kOptionsIntroEdit = 1017,
    kOptionsIntervalSpin = 1022,
    kOptionsIntroSpin = 1024,
    kOptionsExitContinue = 1009,  // 1009-1012: onexit 0-3
    kOptionsNewCdNone = 1037,     // 1037-1039: OnNewCD 0-2
    kOptionsIconicArtist = 100,
    kOptionsIconicTrack = 101,
    kOptionsIconicTitle = 102,
    kOptionsIconicTime = 103,
    kOptionsHideIcon = 1041,
    kOptionsOnTop = 1042,
    kOptionsAutoSave = 1040,
};

enum StartOptionsDialogId : int {
    kStartOptionsNone = 1009,  // 1009-1011: onstart 0-2
    kStartOptionsRunIconic = 1012,
    kStartOptionsAutoRepeat = 1014,
};

inline constexpr int kOptionsHelpButton = 1061;

// OK stores the choices in `settings`, then calls `confirmed` (the window applies the topmost
// setting and writes the settings file). Both OK and Cancel end the dialog with 1.
DialogHandler Options(Settings& settings, std::function<void()> confirmed,
                      std::function<void()> requestHelp);

// OK stores the choices in `settings`, switches the player's repeat mode to Auto repeat at
// once and refreshes the display, then calls `saveSettings`. Both OK and Cancel end with 1.
DialogHandler StartOptions(Settings& settings, PlayerState& player, PlayerView& view,
                           std::function<void()> saveSettings, std::function<void()> requestHelp);

}  // namespace tunedex
