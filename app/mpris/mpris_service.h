#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "app/mpris/mpris_values.h"

namespace tunedex {

class MainWindow;
struct AppState;

// The player on the session bus for the desktop's media keys and controls
// (org.mpris.MediaPlayer2 and its Player interface at /org/mpris/MediaPlayer2). Every control
// is a command number sent through the window's commandIssued(), as a panel button sends it,
// and only while the Control menu would offer it. Property changes are announced after each
// display refresh.
class MprisService : public QObject {
    Q_OBJECT
public:
    // Owned by the window. Returns null, and says nothing, when there is no session bus or the
    // bus refuses us.
    static MprisService* Start(MainWindow& window, AppState& state);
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
    // Moves by whole fast-forward or rewind steps, the nearest to the offset.
    void Seek(std::int64_t offsetUs);
    void SetPosition(const QString& trackId, std::int64_t positionUs);
    void Raise();
    void Quit();

signals:
    void seeked(qint64 positionUs);

private:
    MprisService(MainWindow& window, AppState& state);
    bool Register();
    // Announces the properties that changed since the last announcement.
    void NoteChanges();

    MainWindow& window_;
    AppState& state_;
    QString busName_;
    MprisValues announced_;
};

}  // namespace tunedex
