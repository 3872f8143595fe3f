#pragma once

#include "platform/dialogs/dialog_template.h"

namespace tunedex {

// The dialog font's average character width and height in pixels.
struct DialogBaseUnits {
    int charWidth;
    int charHeight;
};

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Each figure is converted on its own and rounded down, so a control's right edge is not
// always its converted x plus its converted width.
constexpr PixelRect ToPixels(const DialogRect& r, const DialogBaseUnits& base) {
    return {r.x * base.charWidth / 4, r.y * base.charHeight / 8, r.width * base.charWidth / 4,
            r.height * base.charHeight / 8};
}

}  // namespace tunedex
