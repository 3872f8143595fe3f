#pragma once

#include "app/commands/main_key_hook.h"

namespace tunedex {

class MainWindow;
struct AppState;

// The main window's controls and grid as the keyboard navigation walks them.
class MainWindowNavigation : public KeyNavigationTarget {
public:
    MainWindowNavigation(MainWindow& window, const AppState& state)
        : window_(window), state_(state) {}

    QWidget& window() override;
    std::vector<NumberedControl> NumberedControls() override;
    void ScrollTrackGrid(GridScroll request) override;
    int ScrollRow() override;
    int TrackCount() override;

private:
    MainWindow& window_;
    const AppState& state_;
};

}  // namespace tunedex
