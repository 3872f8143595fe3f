#include "app/window/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "resources/string_table.h"

namespace tunedex {

MainWindow::MainWindow(AppState& state) : state_(state) {
    setWindowTitle(kProgramCaption);
    setObjectName("TunedexWClass");
    menuBar()->setObjectName("TunedexMenu");
    for (const char* title : {"&File", "&Edit", "&Control", "&Options", "&Help"}) {
        menuBar()->addMenu(title);
    }
    auto* client = new QWidget(this);
    client->setFixedWidth(kClientWidth);
    client->setMinimumHeight(0);
    setCentralWidget(client);
    setFixedWidth(kClientWidth);
    resize(kClientWidth, kDefaultClientHeight + menuBar()->sizeHint().height());
    move(state_.settings.XPosition, state_.settings.YPosition);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    std::optional<WindowPlacement> placement;
    if (!isMinimized()) {
        const QRect frame = frameGeometry();
        placement = WindowPlacement{frame.left(), frame.top(), frame.height()};
    }
    SaveSettings(state_.settings, state_.paths.settingsFile, placement);
    event->accept();
}

}  // namespace tunedex
