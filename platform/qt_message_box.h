#pragma once

class QWidget;

namespace tunedex {

// Routes ShowMessageBox to QMessageBox. `mainWindow` owns boxes of MessageOwner::MainWindow;
// it may be null before the window exists.
void InstallQtMessageBoxes();
void SetMessageBoxMainWindow(QWidget* mainWindow);

}  // namespace tunedex
