#include "platform/wave_in/qt/wave_in_qt.h"

#include <QCoreApplication>
#include <QMediaDevices>

#include "platform/wave_in/cd_loopback.h"
#include "platform/wave_in/qt/qt_capture_device.h"
#include "platform/wave_in/wave_in.h"

namespace tunedex {

void InstallQtWaveInDevices() {
    WaveInServices services;
    services.devices.push_back(MakeCdLoopbackDevice());
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        services.devices.push_back(MakeQtCaptureDevice(device));
    services.post = [](std::function<void()> call) {
        if (auto* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(call), Qt::QueuedConnection);
    };
    InstallWaveInDevices(std::move(services));
}

}  // namespace tunedex
