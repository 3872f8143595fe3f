#pragma once

class QWidget;

namespace tunedex {

// ABOUTBOX: the program's name and version, closed with OK or Esc.
void RunAboutBox(QWidget* owner);

}  // namespace tunedex
