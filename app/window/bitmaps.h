#pragma once

#include <QPixmap>
#include <array>
#include <string_view>

namespace tunedex {

// A bitmap of the resources by its name (e.g. "ZAHL0"); a null pixmap when there is none.
QPixmap LoadBitmap(const char* name);

// A bitmap of the resources at the size of an icon in a dialog, 32 x 32.
QPixmap LoadIcon(std::string_view name);

// The display's bitmaps, loaded once when the window is made.
struct DisplayBitmaps {
    std::array<QPixmap, 10> digit;       // ZAHL0..9, 15 x 24
    QPixmap colon, minus, blank;         // ZAHLDOPPEL, ZAHLMINUS, ZAHLLEER
    std::array<QPixmap, 10> smallDigit;  // MZAHL0..9, 10 x 16
    QPixmap smallBlank;                  // MLEER
    QPixmap trackLabel, singleLabel, totalLabel;
    QPixmap lapOn, lapOff, remainOn, remainOff, introOn, introOff, pauseOn, pauseOff;
    QPixmap repeatOn, repeatOff, programOn, programOff, shuffleOn, shuffleOff;
    QPixmap separator;  // TRENNZEICHEN

    static DisplayBitmaps Load();
};

}  // namespace tunedex
