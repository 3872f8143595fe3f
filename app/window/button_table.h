#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tunedex {

enum PanelButtonKind : int { kOrdinaryButton = 0, kTrackKey = 2 };

// One bitmap button of the panel; its faces are the bitmaps `prefix` + "UP" and + "DOWN".
struct PanelButton {
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
    const char* prefix;
    int command;
    int kind;
};

// The panel's buttons in drawing and hit-test order, ended by an entry whose x is 0.
extern const PanelButton ButtonTable[];

// The buttons before the end entry.
std::span<const PanelButton> PanelButtons();

// Bounds included on every side, as the mouse handling counts them.
bool ButtonContains(const PanelButton& button, int x, int y);

// The label written over a track key: the first nineteen keys "1" to "19", then "0", "+10".
std::string TrackKeyLabel(int trackKeyPosition);

}  // namespace tunedex
