#include "app/commands/record_command.h"

#include <QApplication>
#include <functional>
#include <utility>

#include "app/app_state.h"
#include "app/commands/dialog_help_button.h"
#include "app/commands/program_session.h"
#include "app/help/help_context.h"
#include "app/window/main_window.h"
#include "platform/dialogs/dialog_builder.h"
#include "player/transport.h"
#include "recording/qt/database_fetch.h"
#include "recording/record_tracks.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/show_result.h"

namespace tunedex {

namespace {

// Recording's view of the main window.
class WindowRecordingView final : public RecordingView {
public:
    WindowRecordingView(MainWindow& window, ProgramSession& session)
        : window_(window), session_(session) {}

    int RunRecordDialog(DialogHandler handler) override {
        const ScopedHelpContext help(kHelpRecord);
        const int chosen = RunDialog(kRecordDialog, &window_, std::move(handler));
        // A shut-down while the dialog was open ended it: nothing is recorded then.
        return session_.ShutDownDone() ? kDialogCancelId : chosen;
    }
    void RunProgressDialog(DialogHandler handler) override {
        const ScopedHelpContext help(kHelpRecord);
        RunDialog(kProgressDialog, &window_, std::move(handler));
    }
    void RunRipProgressDialog(DialogHandler handler) override {
        RunDialog(kRipProgressDialog, &window_, std::move(handler));
    }
    void RunRipReportDialog(DialogHandler handler) override {
        RunDialog(kRipReportDialog, &window_, std::move(handler));
    }
    void KillPollTimer() override { window_.KillPollTimer(); }
    void RestartPollTimer() override { window_.RestartPollTimer(); }
    void ForceStopPlayer() override {
        PlayerContext player = session_.Player();
        tunedex::ForceStopPlayer(player);
    }
    void Beep() override { QApplication::beep(); }
    void RequestHelp() override { HelpRequest(window_)(); }
    void RecordingStarted(std::function<void()> stop) override {
        session_.RecordingStarted(std::move(stop));
    }
    void RecordingEnded() override { session_.RecordingEnded(); }

private:
    MainWindow& window_;
    ProgramSession& session_;
};

}  // namespace

void RecordTracks(MainWindow& window, AppState& state, ProgramSession& session) {
    WindowRecordingView view(window, session);
    RecordingContext context{state.toc,
                             state.player,
                             state.currentDisc,
                             state.catalogBaseName,
                             state.settings,
                             state.recordChoices,
                             view,
                             window.Form(),
                             {},
                             {},
                             NetworkDatabaseFetch(state.settings.musicBrainzContact)};
    ShowResult(RecordTracks(context), MessageOwner::MainWindow);
}

}  // namespace tunedex
