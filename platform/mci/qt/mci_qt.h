#pragma once

// The Qt side of the CD-audio device.

namespace tunedex {

// Call once after the QApplication exists and before the device is opened. Notifications
// from then on arrive as queued events on the UI thread; plays sound through the default
// audio output (a PulseAudio server on Linux) and, when there is none, play on silently in
// real time.
void InstallQtMciOutput();

}  // namespace tunedex
