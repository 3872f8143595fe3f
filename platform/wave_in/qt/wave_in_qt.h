#pragma once

// The Qt side of wave input.

namespace tunedex {

// Call once after the QApplication exists: the device list becomes the CD loopback followed
// by the machine's capture devices, and handed-back buffers arrive as queued events on the
// UI thread, in order with the CD device's notifications.
void InstallQtWaveInDevices();

}  // namespace tunedex
