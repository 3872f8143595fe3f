#pragma once

// A capture device of the machine (a line or microphone input, a second card) as a
// wave-input device, through Qt Multimedia.

#include <QAudioDevice>
#include <QAudioFormat>
#include <memory>

#include "platform/wave_in/wave_in_device.h"

namespace tunedex {

// The Qt form of a recording format.
QAudioFormat ToQAudioFormat(const PcmWaveFormat& format);

std::unique_ptr<WaveInDevice> MakeQtCaptureDevice(QAudioDevice device);

}  // namespace tunedex
