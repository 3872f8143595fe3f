#pragma once

// Drawing the black front panel: its fixed parts, the bitmap buttons and the changing
// display values. Coordinates are client pixels; the painter's device-pixel ratio scales
// the whole panel without smoothing, so LED pixels stay sharp.

#include <QFont>
#include <QPainter>
#include <string>

#include "app/window/bitmaps.h"
#include "app/window/button_table.h"
#include "player/player_state.h"

namespace tunedex {

constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 174;
constexpr int kPanelLowerEdge = 171;  // the sunken frame's bottom line

// The whole bitmap at its own size with its top-left corner at (x, y).
void DrawBitmap(QPainter& painter, const QPixmap& bitmap, int x, int y);

// A text of digits in large LED digits: digits advance 17, ":" 8; "-" and " " are 15 wide
// but advance only 8, so the next character covers their right part. Other characters are
// skipped.
void DrawDigits(QPainter& painter, const DisplayBitmaps& bitmaps, int x, int y,
                const std::string& text);

// A button's "UP" or "DOWN" face, loaded for this drawing only; nothing when it is missing.
void DrawButton(QPainter& painter, const PanelButton& button, bool pressed);

// The panel, the display's outline and fixed labels, the frame, the dotted lines, every
// button released with the track-key labels, and the decorative text.
void PaintPanelFixedParts(QPainter& painter, const DisplayBitmaps& bitmaps, const QFont& keyFont,
                          const QFont& panelTextFont);

// The track number, track time, total time, indicators and the next-tracks strip.
void PaintDisplayValues(QPainter& painter, const DisplayBitmaps& bitmaps, int32_t trackTimeMs,
                        const PanelValues& values);

}  // namespace tunedex
