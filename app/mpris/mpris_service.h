#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "app/mpris/mpris_values.h"

namespace tunedex {

class CommandRegistry;
class MainWindow;
class ProgramSession;
struct AppState;

// The player on the session bus for the desktop's media keys and controls
// (org.mpris.MediaPlayer2 and its Player interface at /org/mpris/MediaPlayer2). Every control
// is a command number issued through the command registry, as a panel button issues it, and
// only while the Control menu would offer it. Property changes are announced after each
// display refresh.
class MprisService : public QObject {
    Q_OBJECT
public:
    // Owned by the window. Returns null, and says nothing, when there is no session bus or the
    // bus refuses us.
    static MprisService* Start(MainWindow& window, AppState& state, CommandRegistry& commands,
                               ProgramSession& session);
    ~MprisService() override;

    // The well-known name it holds: org.mpris.MediaPlayer2.tunedex, or with ".instance<pid>"
    // behind it when another Tunedex holds that.
    QString BusName() const { return busName_; }

    // --- what the interfaces' properties and methods do -----------------------------------
    MprisValues Values() const;
    std::int64_t PositionUs() const;
    // Sends the command when the Control menu would offer it.
    void IssueIfAvailable(int command, bool available);
    void PlayPause();
    // Next and Previous keep a pause: the new track waits paused at its start.
    void Next();
    void Previous();
    // Moves by the offset, as near as the device's frames allow; past the track's end as Next.
    void Seek(std::int64_t offsetUs);
    void SetPosition(const QString& trackId, std::int64_t positionUs);
    // The CD volume, device 0 of the Volume dialog, kept in the settings as the dialog does.
    void SetVolume(double volume);
    // "None" and "Playlist" switch Repeat; the controls' "Track" has no mode here.
    void SetLoopStatus(const QString& status);
    // On: the Shuffle command. Off: the shuffled play goes on in disc order.
    void SetShuffle(bool on);
    void Raise();
    void Quit();

signals:
    void seeked(qint64 positionUs);

private:
    MprisService(MainWindow& window, AppState& state, CommandRegistry& commands,
                 ProgramSession& session);
    bool Register();
    MprisSources Sources(std::int32_t drivePositionMs) const;
    void SkipKeepingPause(int command, bool available);
    // Announces the properties that changed since the last announcement, and while playing
    // looks again when the track ends, so the new track is told before the position passes
    // the old one's end.
    void NoteChanges();

    MainWindow& window_;
    AppState& state_;
    CommandRegistry& commands_;
    const ProgramSession& session_;  // whether a recording runs
    QString busName_;
    MprisValues announced_;
    QTimer trackEnd_;
};

}  // namespace tunedex
