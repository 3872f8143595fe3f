#pragma once

// The Program dialog's handler (SHUFFLE_EXT): the user builds a play program of up to 100
// track numbers from the disc's tracks; OK makes it the player's program.

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_handler.h"
#include "player/player_view.h"

namespace tunedex {

enum ProgramDialogId : int {
    kProgramEntriesList = 1000,  // the program, in play order
    kProgramTracksList = 1001,   // every track of the disc, in disc order
    kProgramAddButton = 1002,
    kProgramDeleteButton = 1003,
    kProgramAddAllButton = 1004,
    kProgramDeleteAllButton = 1006,
    kProgramShuffleButton = 1007,
    kProgramHelpButton = 1061,
};

constexpr int kProgramListTabStop = 14;  // dialog units: the name column after "%d\t"
constexpr int kMaxProgramEntries = 100;

// The handler of one opening of the dialog. `trackNames` holds the names of tracks
// 1..trackCount (missing ones are empty); `requestHelp` asks the main window for the
// dialog's help topic. OK writes the program into the player and refreshes the display;
// Shuffle switches the player to shuffle at once, whatever ends the dialog.
DialogHandler ShuffleExt(PlayerContext ctx, std::vector<std::string> trackNames,
                         std::function<void()> requestHelp);

}  // namespace tunedex
