#pragma once

// How the handler of an owner-drawn list wants one row drawn, in pixels from the row's
// top-left corner, without Qt: the builder paints it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tunedex {

constexpr std::uint32_t kRowBlack = 0x000000;

// A text, centred in the row from top to bottom; tabs jump to `tabStops`, counted from `x`.
struct RowText {
    int x = 0;
    std::string text;  // Windows-1252
    std::uint32_t rgb = kRowBlack;
    std::vector<int> tabStops;
};

// A bitmap of the resources, at its own size.
struct RowBitmap {
    std::string name;
    int x = 0;
    int y = 0;
};

// The row's rectangle is cleared to white, the bitmaps and texts are drawn in order, and a
// selected row is then inverted, as the old owner-drawn lists did it.
struct RowDrawing {
    std::vector<RowBitmap> bitmaps;
    std::vector<RowText> texts;
};

// The drawing of the row whose text is given.
using RowPainter = std::function<RowDrawing(const std::string& rowText)>;

// An owner-drawn list keeps one number per row, which its handler chose; the row's text is
// the handler's, asked for only when the row is drawn or read.
using RowItem = std::uint64_t;
struct RowSource {
    // The items whose texts are about to be asked for (the rows in view, or a stretch the
    // typed letters search), so the handler can fetch them together. May be empty.
    std::function<void(const std::vector<RowItem>& items)> prepare;
    std::function<std::string(RowItem item)> text;
};

}  // namespace tunedex
