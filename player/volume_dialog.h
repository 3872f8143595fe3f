#pragma once

// The Set volume dialog's handler: four bars set the left and right volume of the CD-audio
// input and of the line input, live, with Lock L/R moving a device's two channels together.

#include <functional>

#include "platform/dialogs/dialog_handler.h"
#include "platform/mixer/aux_volume.h"
#include "settings/settings.h"

namespace tunedex {

// The bars of the four channels follow each other: CD-audio left and right, line-in left and
// right.
enum VolumeDialogId : int {
    kVolumeCdLeftBar = 1082,
    kVolumeCdRightBar = 1083,
    kVolumeLineInLeftBar = 1084,
    kVolumeLineInRightBar = 1085,
    kVolumeLockBox = 1018,
    kVolumeHelpButton = 1061,
};

// A bar works on the high byte of its channel; its top (position 0) is the loudest.
constexpr int kVolumeBarLast = 255;

// The handler of one opening of the dialog. The volumes are those of `settings` (VolumeCD*,
// VolumeLineIn*): opening reads the devices into them, every move of a bar sets both devices,
// Cancel puts back and sets the values the settings held at opening. A click on Lock L/R
// changes VolumeLockedLR at once, whatever ends the dialog. OK ends it with 1, Cancel with 2.
DialogHandler VolumeDialogProc(Settings& settings, AuxVolume& aux,
                               std::function<void()> requestHelp);

}  // namespace tunedex
