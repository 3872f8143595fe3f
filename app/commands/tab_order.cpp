#include "app/commands/tab_order.h"

#include <algorithm>

#include "app/window/track_grid.h"
#include "catalog/record/record_fields_view.h"

namespace tunedex {
namespace {

constexpr int kFirstTabId = 100;
constexpr int kGridScrollBar = 300;

bool TakesTab(const TabStop& stop) {
    return stop.id >= kFirstTabId && stop.id <= kGridScrollBar && stop.enabled && stop.visible;
}

std::optional<std::size_t> IndexOf(std::span<const TabStop> order, int id) {
    const auto it = std::find_if(order.begin(), order.end(),
                                 [id](const TabStop& stop) { return stop.id == id; });
    if (it == order.end()) return std::nullopt;
    return static_cast<std::size_t>(it - order.begin());
}

// The first control that takes Tab at `start` or before it.
std::optional<std::size_t> WalkBackFrom(std::span<const TabStop> order, std::size_t start) {
    for (std::size_t i = start + 1; i-- > 0;) {
        if (TakesTab(order[i])) return i;
    }
    return std::nullopt;
}

}  // namespace

std::vector<int> ControlCreationOrder() {
    std::vector<int> order{kCategoryList, kPurchaseDateField, kCodesField, kArtistField,
                           kTitleField};
    for (int row = 0; row < kGridRows; ++row) {
        order.push_back(kFirstNameField + 2 * row);
        order.push_back(kFirstTimeField + 2 * row);
        order.push_back(kFirstNameField + 2 * row + 1);
        order.push_back(kFirstTimeField + 2 * row + 1);
    }
    order.push_back(kGridScrollBar);
    return order;
}

std::optional<std::size_t> NextTabStop(std::span<const TabStop> order, std::size_t from,
                                       TabDirection direction) {
    if (direction == TabDirection::Forward) {
        for (std::size_t i = from + 1; i < order.size(); ++i) {
            if (TakesTab(order[i])) return i;
        }
        return IndexOf(order, kCategoryList);
    }
    if (from > 0) {
        if (auto found = WalkBackFrom(order, from - 1)) return found;
    }
    const auto scrollBar = IndexOf(order, kGridScrollBar);
    if (!scrollBar) return std::nullopt;
    return WalkBackFrom(order, *scrollBar);
}

}  // namespace tunedex
