#include "platform/printing/tabbed_text.h"

#include <algorithm>

namespace tunedex {

std::vector<TextPiece> LayOutTabbedText(int x, const std::string& text,
                                        std::span<const int> tabStops,
                                        const std::function<int(const std::string&)>& width) {
    std::vector<TextPiece> pieces;
    size_t start = 0;
    int at = x;
    while (true) {
        const size_t tab = text.find('\t', start);
        std::string piece = text.substr(start, tab == std::string::npos ? tab : tab - start);
        const int end = at + (piece.empty() ? 0 : width(piece));
        if (!piece.empty()) pieces.push_back(TextPiece{at, std::move(piece)});
        if (tab == std::string::npos) break;
        const auto stop = std::find_if(tabStops.begin(), tabStops.end(),
                                       [end](int position) { return position > end; });
        at = stop != tabStops.end() ? *stop : end + width(" ");
        start = tab + 1;
    }
    return pieces;
}

}  // namespace tunedex
