#include "platform/mci/qt/mci_qt.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include "platform/mci/device_setup.h"
#include "platform/mci/qt/qt_audio_sink.h"

namespace tunedex {
namespace {

// Often enough that the sound output never runs dry and an end is seen within a frame or two.
constexpr int kPumpIntervalMs = 20;

}  // namespace

void InstallQtMciOutput() {
    static QPointer<QTimer> pump;
    if (!pump) {
        pump = new QTimer(QCoreApplication::instance());
        pump->setInterval(kPumpIntervalMs);
        QObject::connect(pump, &QTimer::timeout, [] { PumpMciDevice(); });
    }

    PlayerServices services;
    // Asked at every play, so a sound server that comes or goes is noticed; without one the
    // sink plays on silently.
    services.makeSink = [] {
        return std::make_unique<QtAudioSink>(QMediaDevices::defaultAudioOutput());
    };
    services.threadedReads = true;
    services.post = [](std::function<void()> call) {
        if (auto* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(call), Qt::QueuedConnection);
    };
    services.playingChanged = [](bool playing) {
        if (!pump) return;
        if (playing)
            pump->start();
        else
            pump->stop();
    };
    ConfigureMciDevice(std::move(services), /*dropDrive=*/false);
}

}  // namespace tunedex
