#include "app/commands/main_window_navigation.h"

#include "app/app_state.h"
#include "app/commands/tab_order.h"
#include "app/window/main_window.h"

namespace tunedex {

QWidget& MainWindowNavigation::window() {
    return window_;
}

std::vector<NumberedControl> MainWindowNavigation::NumberedControls() {
    static const std::vector<int> order = ControlCreationOrder();
    std::vector<NumberedControl> controls;
    controls.reserve(order.size());
    for (const int id : order) {
        if (QWidget* widget = window_.Form().Control(id)) controls.push_back({id, widget});
    }
    return controls;
}

void MainWindowNavigation::ScrollTrackGrid(GridScroll request) {
    window_.Form().ScrollTrackGrid(request);
}

int MainWindowNavigation::ScrollRow() {
    return window_.Form().Grid().scrollRow;
}

int MainWindowNavigation::TrackCount() {
    return state_.toc.trackCount;
}

}  // namespace tunedex
