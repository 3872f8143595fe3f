#pragma once

// How the handler of an owner-drawn list wants one row drawn, in pixels from the row's
// top-left corner, without Qt: the builder paints it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    // Optional: the place in `items` of the first, from the top, whose text RowBeginsWith
    // `prefix`, -1 for none, told faster than by reading every text; nullopt when the handler
    // cannot tell, and the texts are then read.
    std::function<std::optional<int>(const std::vector<RowItem>& items, const std::string& prefix)>
        firstStartingWith;
};

// Whether a row's text begins with typed letters: the case of A-Z does not count.
inline bool RowBeginsWith(std::string_view text, std::string_view prefix) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

}  // namespace tunedex
