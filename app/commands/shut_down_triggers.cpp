#include "app/commands/shut_down_triggers.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "app/commands/program_session.h"
#include "app/window/main_window.h"

namespace tunedex {
namespace {

constexpr std::array kShutDownSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler; -1 while no window listens.
volatile std::sig_atomic_t signalWriteEnd = -1;

extern "C" void NoteShutDownSignal(int signal) {
    const int fd = signalWriteEnd;
    if (fd < 0) return;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a request; errno is kept for the code interrupted.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(fd, &number, 1);
    errno = saved;
}

void SetHandlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kShutDownSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

ShutDownTriggers* ShutDownTriggers::Install(MainWindow& window, ProgramSession& session) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("tunedex: no pipe for the shut-down signals");
        return nullptr;
    }
    signalWriteEnd = ends[1];
    auto* triggers = new ShutDownTriggers(window, session, ends[0]);
    SetHandlers(NoteShutDownSignal);
    return triggers;
}

ShutDownTriggers::ShutDownTriggers(MainWindow& window, ProgramSession& session, int readEnd)
    : QObject(&window),
      session_(session),
      readEnd_(readEnd),
      notifier_(readEnd, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &ShutDownTriggers::SignalArrived);
    // Only the data: the session may go on (a checkpoint), and ends the program when it ends.
    const auto commit = [this](QSessionManager&) { session_.CommitSessionData(); };
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, commit, Qt::DirectConnection);
    connect(qGuiApp, &QGuiApplication::saveStateRequest, this, commit, Qt::DirectConnection);
}

ShutDownTriggers::~ShutDownTriggers() {
    SetHandlers(SIG_DFL);
    const int writeEnd = signalWriteEnd;
    signalWriteEnd = -1;
    close(writeEnd);
    close(readEnd_);
}

void ShutDownTriggers::SignalArrived() {
    unsigned char numbers[16];
    while (read(readEnd_, numbers, sizeof numbers) > 0) {
    }
    session_.ShutDownUnattended();
}

}  // namespace tunedex
