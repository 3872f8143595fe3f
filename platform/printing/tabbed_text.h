#pragma once

// Where the pieces of a text with tabs go, as the old tabbed text output placed them.

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tunedex {

struct TextPiece {
    int x;
    std::string text;
};

// Splits `text` at its tabs. The first piece starts at `x`; after a tab the next piece starts
// at the first tab stop right of the end of the text so far, or one blank's width further on
// when no stop is left. `width` measures a piece.
std::vector<TextPiece> LayOutTabbedText(int x, const std::string& text,
                                        std::span<const int> tabStops,
                                        const std::function<int(const std::string&)>& width);

}  // namespace tunedex
