#pragma once

#include <QMainWindow>

#include "app/app_state.h"

namespace tunedex {

// The program's one window: the panel, the record fields and the track grid below a menu bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppState& state);

    static constexpr int kClientWidth = 600;
    static constexpr int kDefaultClientHeight = 378;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& state_;
};

}  // namespace tunedex
