#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace tunedex {

class MainWindow;
class ProgramSession;

// What ends the program without File > Exit: SIGTERM, SIGHUP and SIGINT (a logout, a closed
// terminal, Ctrl+C) run the session's unattended shut-down; the session manager's commit-data
// and save-state requests save what the shut-down saves. A signal only writes its number to a
// pipe; the session hears of it on the event loop, where any work may be done.
class ShutDownTriggers : public QObject {
    Q_OBJECT
public:
    // Owned by the window; one per program (the signals' handlers are the process's).
    static ShutDownTriggers* Install(MainWindow& window, ProgramSession& session);
    ~ShutDownTriggers() override;

private:
    ShutDownTriggers(MainWindow& window, ProgramSession& session, int readEnd);
    void SignalArrived();

    ProgramSession& session_;
    int readEnd_;
    QSocketNotifier notifier_;
};

}  // namespace tunedex
