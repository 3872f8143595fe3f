#pragma once

class QWidget;

namespace tunedex {

// "Load disc image...": asks for a disc image and puts it into the drive; the status poll
// reads it at its next tick. A failure is shown with the device's reason.
void LoadDiscImageCommand(QWidget* owner);

}  // namespace tunedex
