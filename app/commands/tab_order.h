#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tunedex {

// A child control of the main window as Tab sees it, listed in creation order.
struct TabStop {
    int id;
    bool enabled;
    bool visible;
};

enum class TabDirection { Forward, Backward };

// The control Tab moves to from the control at `from`: the next (or previous) one in creation
// order whose number lies in 100-300 and that is enabled and visible. Past the last one Tab
// goes to the category list; before the first one Shift+Tab goes round from the scroll bar.
// None when no control qualifies.
std::optional<std::size_t> NextTabStop(std::span<const TabStop> order, std::size_t from,
                                       TabDirection direction);

// The numbers of the main window's controls in the order the window makes them: category,
// date, codes, artist, title, then each grid row's left name and time and right name and
// time, then the grid's scroll bar.
std::vector<int> ControlCreationOrder();

// The name field that shows the disc's last track once the grid is scrolled to `scrollRow`.
constexpr int LastTrackNameField(int trackCount, int scrollRow) {
    return trackCount + 199 - 2 * scrollRow;
}

}  // namespace tunedex
