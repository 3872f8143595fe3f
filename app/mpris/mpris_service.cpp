#include "app/mpris/mpris_service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QPointer>
#include <algorithm>
#include <cstdlib>

#include "app/app_state.h"
#include "app/commands/command_registry.h"
#include "app/commands/program_session.h"
#include "app/mpris/mpris_adaptors.h"
#include "app/window/main_window.h"
#include "platform/mci/mci.h"
#include "platform/mixer/aux_volume.h"
#include "platform/mixer/system_aux_volume.h"
#include "player/cd_device.h"
#include "player/command_availability.h"
#include "player/shuffle.h"

namespace tunedex {
namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.tunedex");

QVariant PropertyValue(const MprisValues& values, const std::string& name) {
    if (name == "PlaybackStatus") return QString::fromStdString(values.playbackStatus);
    if (name == "LoopStatus") return QString::fromStdString(values.loopStatus);
    if (name == "Shuffle") return values.shuffle;
    if (name == "Volume") return values.volume;
    if (name == "Metadata") return MprisMetadata(values);
    if (name == "CanPlay") return values.canPlay;
    if (name == "CanPause") return values.canPause;
    if (name == "CanGoNext") return values.canGoNext;
    if (name == "CanGoPrevious") return values.canGoPrevious;
    if (name == "CanSeek") return values.canSeek;
    return {};
}

}  // namespace

MprisService* MprisService::Start(MainWindow& window, AppState& state, CommandRegistry& commands,
                                  ProgramSession& session) {
    if (!QDBusConnection::sessionBus().isConnected()) return nullptr;
    auto* service = new MprisService(window, state, commands, session);
    if (service->Register()) return service;
    delete service;
    return nullptr;
}

MprisService::MprisService(MainWindow& window, AppState& state, CommandRegistry& commands,
                           ProgramSession& session)
    : QObject(&window),
      window_(window),
      state_(state),
      commands_(commands),
      session_(session),
      announced_(Values()) {
    trackEnd_.setSingleShot(true);
    connect(&trackEnd_, &QTimer::timeout, this, &MprisService::NoteChanges);
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // Queued: the refresh derives the panel's values (the displayed track among them) after it
    // has told us.
    connect(&window, &MainWindow::displayRefreshed, this, &MprisService::NoteChanges,
            Qt::QueuedConnection);
    // The session may outlive us (a bus that refuses us) or go first (the window's end).
    session.OnRecordingStart([service = QPointer<MprisService>(this)] {
        if (service) {
            QMetaObject::invokeMethod(service, &MprisService::NoteChanges, Qt::QueuedConnection);
        }
    });
}

MprisService::~MprisService() {
    if (busName_.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kObjectPath);
    bus.unregisterService(busName_);
}

bool MprisService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) return false;
    for (const QString& name :
         {kBusName, kBusName + ".instance" + QString::number(QCoreApplication::applicationPid())}) {
        if (bus.registerService(name)) {
            busName_ = name;
            return true;
        }
    }
    bus.unregisterObject(kObjectPath);
    return false;
}

MprisSources MprisService::Sources(std::int32_t drivePositionMs) const {
    return {state_.toc, state_.player, state_.currentDisc, drivePositionMs, CdAudioVolume()};
}

MprisValues MprisService::Values() const {
    MprisValues values = MprisValuesOf(Sources(state_.player.active ? QueryPosition() : 0));
    // A recording plays the CD itself; the controls are greyed as the menu is without a disc.
    if (session_.Recording()) {
        values.canPlay = values.canPause = values.canGoNext = values.canGoPrevious =
            values.canSeek = false;
    }
    return values;
}

std::int64_t MprisService::PositionUs() const {
    if (!state_.player.active) return 0;
    return PositionInTrackUs(state_.toc, state_.player, QueryPosition());
}

void MprisService::IssueIfAvailable(int command, bool available) {
    if (!available) return;
    commands_.Issue(command, CommandSource::Window);
    NoteChanges();
}

void MprisService::PlayPause() {
    const int command = PlayPauseCommand(state_.player);
    const MprisValues values = Values();
    IssueIfAvailable(command, command == kCmdPause ? values.canPause : values.canPlay);
}

void MprisService::SkipKeepingPause(int command, bool available) {
    const bool paused = state_.player.paused;
    IssueIfAvailable(command, available);
    if (available && paused) IssueIfAvailable(kCmdPause, true);
}

void MprisService::Next() {
    SkipKeepingPause(kCmdNextTrack, Values().canGoNext);
}

void MprisService::Previous() {
    SkipKeepingPause(kCmdPreviousTrack, Values().canGoPrevious);
}

void MprisService::Seek(std::int64_t offsetUs) {
    const MprisValues values = Values();
    // Fast forward's rules: not while stopped, nor during the intro.
    if (!values.canSeek || state_.player.intro) return;
    const std::int64_t target = PositionUs() + std::clamp<std::int64_t>(offsetUs, -(1LL << 40),
                                                                        1LL << 40);
    const MprisSeek seek = SeekInTrack(Sources(QueryPosition()), values, target);
    switch (seek.action) {
        case MprisSeek::Action::Next: Next(); return;
        case MprisSeek::Action::Stop: IssueIfAvailable(kCmdStop, true); return;
        case MprisSeek::Action::PlayFrom: break;
    }
    PlayFrom(seek.positionMs);
    if (state_.player.paused) SendDeviceCommand("pause cdrom");
    emit seeked(PositionUs());
    NoteChanges();
}

void MprisService::SetPosition(const QString& trackId, std::int64_t positionUs) {
    const MprisValues values = Values();
    if (!values.track || trackId.toStdString() != values.track->trackId) return;
    if (positionUs < 0 || positionUs > values.track->lengthUs) return;
    Seek(positionUs - PositionUs());
}

void MprisService::SetVolume(double volume) {
    const std::uint32_t cd = CdVolumeFor(CdAudioVolume(), volume);
    if (!SystemAuxVolume().Set(kAuxCdAudio, cd)) return;
    state_.settings.VolumeCDLeft = static_cast<std::uint16_t>(cd & 0xFFFF);
    state_.settings.VolumeCDRight = static_cast<std::uint16_t>(cd >> 16);
    NoteChanges();
}

void MprisService::SetLoopStatus(const QString& status) {
    const bool repeat = status == QStringLiteral("Playlist");
    if ((status != QStringLiteral("None") && !repeat) || session_.Recording()) return;
    IssueIfAvailable(kCmdRepeat, state_.toc.trackCount > 0 && repeat != state_.player.repeat);
}

void MprisService::SetShuffle(bool on) {
    if (on == Values().shuffle || state_.toc.trackCount == 0 || session_.Recording()) return;
    if (on) {
        IssueIfAvailable(kCmdShuffle, true);
        return;
    }
    EndShuffle(state_.player);
    NoteChanges();
}

void MprisService::Raise() {
    window_.RestoreWindow();
}

void MprisService::Quit() {
    // After the reply: closing may ask about the record and ends with the window.
    QMetaObject::invokeMethod(
        &window_, [this] { commands_.Issue(kCmdExit, CommandSource::Window); },
        Qt::QueuedConnection);
}

void MprisService::NoteChanges() {
    const MprisValues now = Values();
    trackEnd_.stop();
    if (now.playbackStatus == "Playing" && now.track) {
        const std::int64_t left = now.track->lengthUs - PositionUs();
        trackEnd_.start(static_cast<int>(std::clamp<std::int64_t>(left / 1000 + 1, 1, 1 << 30)));
    }
    const std::vector<std::string> changed = ChangedMprisProperties(announced_, now);
    announced_ = now;
    if (changed.empty() || busName_.isEmpty()) return;
    QVariantMap properties;
    for (const std::string& name : changed) {
        properties.insert(QString::fromStdString(name), PropertyValue(now, name));
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace tunedex
