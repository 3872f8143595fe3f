#include "app/window/button_table.h"

namespace tunedex {

// clang-format off
const PanelButton ButtonTable[] = {
    {150,  96,  45, 30, "BTN_REW_",       112, kOrdinaryButton},
    {204,  96,  45, 30, "BTN_FF_",        111, kOrdinaryButton},
    {258,  96,  45, 30, "BTN_PREV_",      110, kOrdinaryButton},
    {312,  96,  45, 30, "BTN_NEXT_",      109, kOrdinaryButton},
    {150, 133,  45, 30, "BTN_RECORD_",      0, kOrdinaryButton},
    {204, 133, 100, 30, "BTN_PLAY_",      106, kOrdinaryButton},
    {312, 133,  45, 30, "BTN_PAUSE_",     107, kOrdinaryButton},
    {366, 133,  45, 30, "BTN_STOP_",      108, kOrdinaryButton},
    {366,  96,  45, 30, "BTN_EJECT_",     132, kOrdinaryButton},
    {431,  23,  23, 11, "BTN_TRACKNR_",  5001, kTrackKey},
    {460,  23,  23, 11, "BTN_TRACKNR_",  5002, kTrackKey},
    {489,  23,  23, 11, "BTN_TRACKNR_",  5003, kTrackKey},
    {518,  23,  23, 11, "BTN_TRACKNR_",  5004, kTrackKey},
    {547,  23,  23, 11, "BTN_TRACKNR_",  5005, kTrackKey},
    {431,  49,  23, 11, "BTN_TRACKNR_",  5006, kTrackKey},
    {460,  49,  23, 11, "BTN_TRACKNR_",  5007, kTrackKey},
    {489,  49,  23, 11, "BTN_TRACKNR_",  5008, kTrackKey},
    {518,  49,  23, 11, "BTN_TRACKNR_",  5009, kTrackKey},
    {547,  49,  23, 11, "BTN_TRACKNR_",  5010, kTrackKey},
    {431,  75,  23, 11, "BTN_TRACKNR_",  5011, kTrackKey},
    {460,  75,  23, 11, "BTN_TRACKNR_",  5012, kTrackKey},
    {489,  75,  23, 11, "BTN_TRACKNR_",  5013, kTrackKey},
    {518,  75,  23, 11, "BTN_TRACKNR_",  5014, kTrackKey},
    {547,  75,  23, 11, "BTN_TRACKNR_",  5015, kTrackKey},
    {431, 101,  23, 11, "BTN_TRACKNR_",  5016, kTrackKey},
    {460, 101,  23, 11, "BTN_TRACKNR_",  5017, kTrackKey},
    {489, 101,  23, 11, "BTN_TRACKNR_",  5018, kTrackKey},
    {518, 101,  23, 11, "BTN_TRACKNR_",  5019, kTrackKey},
    {547, 101,  23, 11, "BTN_TRACKNR_",  5000, kTrackKey},
    {547, 127,  23, 11, "BTN_TRACKNR_",  5100, kTrackKey},
    {432, 122,  54, 14, "BTN_REPEAT_",    125, kOrdinaryButton},
    {432, 142,  54, 14, "BTN_INTRO_",     141, kOrdinaryButton},
    { 83,  97,  54, 14, "BTN_LAPREM_",    133, kOrdinaryButton},
    { 83, 116,  54, 14, "BTN_SHUFFLE_",   123, kOrdinaryButton},
    { 83, 135,  54, 14, "BTN_PROG_",      124, kOrdinaryButton},
    { 10,  13,  61, 17, "BTN_COPYRIGHT_",2001, kOrdinaryButton},
    {  0,   0,   0,  0, nullptr,            0, kOrdinaryButton},
};
// clang-format on

std::span<const PanelButton> PanelButtons() {
    size_t count = 0;
    while (ButtonTable[count].x != 0) ++count;
    return {ButtonTable, count};
}

bool ButtonContains(const PanelButton& button, int x, int y) {
    return x >= button.x && x <= button.x + button.width && y >= button.y &&
           y <= button.y + button.height;
}

std::string TrackKeyLabel(int trackKeyPosition) {
    if (trackKeyPosition < 19) return std::to_string(trackKeyPosition + 1);
    return trackKeyPosition == 19 ? "0" : "+10";
}

}  // namespace tunedex
