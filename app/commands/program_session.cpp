#include "app/commands/program_session.h"

#include <QCoreApplication>
#include <QObject>
#include <utility>

#include "app/app_state.h"
#include "app/commands/command_availability_menu.h"
#include "app/commands/player_dialogs.h"
#include "app/commands/window_record.h"
#include "app/window/exit_dialog.h"
#include "app/window/main_window.h"
#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "player/cd_device.h"
#include "player/resume.h"
#include "player/status_poll.h"
#include "player/transport.h"

namespace tunedex {

ProgramSession::ProgramSession(MainWindow& window, AppState& state, CommandMenu& menu)
    : window_(window), state_(state), menu_(menu) {
    OpenCdDevice(state_.catalogOnly);
    QObject::connect(&window_, &MainWindow::pollDue, &window_, [this] {
        PlayerContext context = Player();
        PollCdStatus(context);
    });
    window_.SetCloseGuard([this] { return MayClose(); });
    // The window's destruction is the last moment the settings can take its place.
    QObject::connect(&window_, &MainWindow::ending, &window_, [this] { RunShutDown(); });
    RecordContext record = Record();
    tunedex::LookUpCurrentDisc(record);
    // The Control menu is greyed until a disc is read.
    RebuildControlMenu();
}

ProgramSession::~ProgramSession() = default;

PlayerContext ProgramSession::Player() {
    return PlayerContext{state_.toc, state_.player, state_.settings, state_.catalogOnly, *this};
}

RecordContext ProgramSession::Record() {
    return RecordOf(window_, state_);
}

// --- PlayerView ---------------------------------------------------------------------------

void ProgramSession::RefreshDisplay() {
    window_.RefreshDisplay();
}

void ProgramSession::RebuildControlMenu() {
    window_.Form().ApplyFieldColours();
    tunedex::RebuildControlMenu(menu_, state_.toc, state_.player);
}

void ProgramSession::FillTrackGrid() {
    window_.Form().FillTrackGrid();
}

void ProgramSession::LookUpCurrentDisc() {
    LookUpDiscInDrive(window_, state_);
}

void ProgramSession::OfferToSaveChanges() {
    RecordContext context = Record();
    // Called as the disc leaves: its fields are cleared whatever the user answers.
    tunedex::OfferToSaveChanges(context, AfterFailedSave::Lost);
}

void ProgramSession::ClearCurrentDisc() {
    tunedex::ClearCurrentDisc(state_.currentDisc);
    window_.Form().ClearFields();
}

void ProgramSession::RepaintTrackGrid() {
    window_.Form().RepaintTrackGrid();
}

void ProgramSession::UpdateIconCaption() {
    window_.UpdateIconCaption();
}

void ProgramSession::KillPollTimer() {
    window_.KillPollTimer();
}

void ProgramSession::RestartPollTimer() {
    window_.RestartPollTimer();
}

void ProgramSession::SetBusyCursor(bool busy) {
    window_.SetBusyCursor(busy);
}

void ProgramSession::RunProgramDialog() {
    tunedex::RunProgramDialog(window_, state_, Player());
}

// Beside the settings file, never among the catalog's files.
void ProgramSession::RememberResumePoint(const ResumePoint& point) {
    ResumeFile(state_.paths.settingsFile.parent_path() / kResumeFileName).Remember(point);
}

std::optional<ResumePoint> ProgramSession::TakeResumePoint(const std::string& discKey) {
    return ResumeFile(state_.paths.settingsFile.parent_path() / kResumeFileName).Take(discKey);
}

// --- recording and shut-down --------------------------------------------------------------

bool ProgramSession::MayClose() {
    if (Recording()) {
        // The recording's files are closed and its folder stored before the close goes on.
        afterRecording_ = AfterRecording::Close;
        stopRecording_();
        return false;
    }
    RecordContext record = Record();
    if (tunedex::OfferToSaveChanges(record) != 0) return false;
    int exitAction = state_.settings.onexit;
    if (exitAction == 1) exitAction = ExitActionOfButton(RunExitDialog(&window_));
    if (exitAction < 0) return false;
    ApplyExitAction(exitAction);
    RunShutDown();
    return true;
}

// 0 leaves the CD as it is, 2 stops it, 3 ejects it. A disc that plays cannot play on without
// us: its next insertion goes on from here.
void ProgramSession::ApplyExitAction(int exitAction) {
    PlayerContext player = Player();
    if (state_.toc.loaded && state_.player.active) RememberWherePlaying(player, QueryPosition());
    if (exitAction == 2) StopPlayer(player, StopRefresh::No);
    if (exitAction == 3) Eject(player);
}

void ProgramSession::RecordingStarted(std::function<void()> stop) {
    stopRecording_ = std::move(stop);
    if (recordingStarted_) recordingStarted_();
}

void ProgramSession::RecordingEnded() {
    stopRecording_ = nullptr;
    const AfterRecording next = std::exchange(afterRecording_, AfterRecording::Nothing);
    if (next == AfterRecording::Nothing) return;
    // Queued: the Record command that ran the recording returns first.
    QMetaObject::invokeMethod(
        &window_,
        [this, next] {
            if (next == AfterRecording::Close) window_.close();
            if (next == AfterRecording::ShutDown) ShutDownUnattended();
        },
        Qt::QueuedConnection);
}

void ProgramSession::ShutDownUnattended() {
    if (shutDownDone_) return;
    if (Recording()) {
        afterRecording_ = AfterRecording::ShutDown;
        stopRecording_();
        return;
    }
    const MessagesToStandardError unattended;
    RecordContext record = Record();
    SaveWithoutAsking(record);
    // Confirming (1) would ask: the program leaves as "Exit" in that dialog leaves.
    if (state_.settings.onexit != 1) ApplyExitAction(state_.settings.onexit);
    RunShutDown();
    QCoreApplication::exit(0);
}

// A recording goes on: the session may be only taking a checkpoint, and a real end comes with
// a signal, which ends the recording cleanly.
void ProgramSession::CommitSessionData() {
    if (shutDownDone_) return;
    const MessagesToStandardError unattended;
    RecordContext record = Record();
    SaveWithoutAsking(record);
    window_.SaveSettingsFile();
}

// The destruction steps: the poll stops, the device closes (a playing disc plays on), the
// settings are written and the record buffer goes back.
void ProgramSession::RunShutDown() {
    if (shutDownDone_) return;
    shutDownDone_ = true;
    window_.KillPollTimer();
    CloseCdDevice();
    window_.SaveSettingsFile();
    state_.currentDisc.currentRecordBuffer.reset();
}

}  // namespace tunedex
