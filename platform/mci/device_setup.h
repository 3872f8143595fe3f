#pragma once

// How the CD-audio device is put together: by the Qt part in the program, by
// ManualMciDevice in tests. Not for other callers.

#include <memory>

#include "platform/mci/cd_player.h"
#include "platform/mci/drive.h"

namespace tunedex {

// Sound through the silent sink on the steady clock, reads on a worker thread,
// notifications queued for DeliverQueuedMciNotifications: a device that works without Qt.
PlayerServices DefaultPlayerServices();

// Rebuilds the device on these services. The device is closed; the drive stays unless
// dropDrive is set.
void ConfigureMciDevice(PlayerServices services, bool dropDrive);

// Puts a drive in place of the current one (nullptr: none).
void ReplaceMciDrive(std::unique_ptr<Drive> drive);

// Moves a play on; a timer calls it while playing.
void PumpMciDevice();

// Runs the notifications that the default services queued; returns how many ran.
int DeliverQueuedMciNotifications();

}  // namespace tunedex
