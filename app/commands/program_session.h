#pragma once

#include <functional>

#include "catalog/record/current_disc_actions.h"
#include "player/player_view.h"

namespace tunedex {

class CommandMenu;
class MainWindow;
struct AppState;

// The program's life over its main window: the player's view of it (timer 1's poll, the disc's
// look-up, the Control menu, the program dialog, the resume points), the recording's span, and
// the shut-down (the offer to save, the exit option, the device closed, the settings written)
// when the window closes, when a signal ends the program, or when it is destroyed. Making it
// opens the CD device and shows the record of the disc, if any. Owned by the installed
// commands, so it lives as long as the window.
class ProgramSession final : public PlayerView {
public:
    ProgramSession(MainWindow& window, AppState& state, CommandMenu& menu);
    ~ProgramSession() override;
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The context the player's operations and the record's operations work on.
    PlayerContext Player();
    RecordContext Record();

    // A recording runs from RecordingStarted to RecordingEnded; `stop` ends it early, keeping
    // what its files hold. A close asked for meanwhile (a media control's Quit) waits for it.
    void RecordingStarted(std::function<void()> stop);
    void RecordingEnded();
    bool Recording() const { return static_cast<bool>(stopRecording_); }
    // Told when a recording starts (the media controls grey their controls).
    void OnRecordingStart(std::function<void()> told) { recordingStarted_ = std::move(told); }
    // File > Exit's shut-down when no one can answer (SIGTERM, SIGHUP, SIGINT): a recording
    // ends first, the record is saved without a question (SaveWithoutAsking), the exit option
    // applies without its dialog, the settings are written and the program ends. Nothing waits
    // for the user.
    void ShutDownUnattended();
    // The desktop session asks for our data: the record and the settings file are saved as
    // the shut-down saves them, with no question; the program, and a recording, go on (the
    // session ends them).
    void CommitSessionData();
    // The destruction steps have run: the program is ending.
    bool ShutDownDone() const { return shutDownDone_; }

    // --- PlayerView -----------------------------------------------------------------------
    void RefreshDisplay() override;
    void RebuildControlMenu() override;
    void FillTrackGrid() override;
    void LookUpCurrentDisc() override;
    void OfferToSaveChanges() override;
    void ClearCurrentDisc() override;
    void RepaintTrackGrid() override;
    void UpdateIconCaption() override;
    void KillPollTimer() override;
    void RestartPollTimer() override;
    void SetBusyCursor(bool busy) override;
    void RunProgramDialog() override;
    void RememberResumePoint(const ResumePoint& point) override;
    std::optional<ResumePoint> TakeResumePoint(const std::string& discKey) override;

private:
    // The window's close: false keeps it open.
    bool MayClose();
    void ApplyExitAction(int exitAction);
    void RunShutDown();

    MainWindow& window_;
    AppState& state_;
    CommandMenu& menu_;
    bool shutDownDone_ = false;
    std::function<void()> stopRecording_;  // while a recording runs
    std::function<void()> recordingStarted_;
    // What a request made during a recording waits to do when the recording has ended.
    enum class AfterRecording { Nothing, Close, ShutDown };
    AfterRecording afterRecording_ = AfterRecording::Nothing;
};

}  // namespace tunedex
