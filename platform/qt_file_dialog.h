#pragma once

class QWidget;

namespace tunedex {

// Routes ShowFileDialog to QFileDialog, owned by `owner` (the main window).
void InstallQtFileDialogs(QWidget* owner);

}  // namespace tunedex
