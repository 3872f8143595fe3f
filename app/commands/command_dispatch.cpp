#include "app/commands/command_dispatch.h"

#include "app/app_state.h"
#include "app/commands/about_box.h"
#include "app/commands/case_inserts_command.h"
#include "app/commands/catalog_view_command.h"
#include "app/commands/code_category_dialogs.h"
#include "app/commands/collection_commands.h"
#include "app/commands/command_registry.h"
#include "app/commands/dialog_help_button.h"
#include "app/commands/disc_extras_commands.h"
#include "app/commands/disc_image_command.h"
#include "app/commands/disc_metadata_commands.h"
#include "app/commands/options_commands.h"
#include "app/commands/player_dialogs.h"
#include "app/commands/printing_commands.h"
#include "app/commands/program_session.h"
#include "app/commands/record_command.h"
#include "app/commands/transfer_commands.h"
#include "app/window/main_window.h"
#include "catalog/record/current_disc_actions.h"
#include "player/play_modes.h"
#include "player/shuffle.h"
#include "player/transport.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

struct CommandCall {
    MainWindow& window;
    AppState& state;
    ProgramSession& session;
    int command;
    CommandSource source;
};

using Operation = void (*)(CommandCall&);

struct CommandRoute {
    int first;
    int last;
    Operation run;
};

// Player operations take their context by reference; the calls build it on the spot.
template <void (*op)(PlayerContext&)>
void WithPlayer(CommandCall& call) {
    PlayerContext context = call.session.Player();
    op(context);
}

template <void (*dialog)(MainWindow&, AppState&)>
void WithWindow(CommandCall& call) {
    dialog(call.window, call.state);
}

template <void (*dialog)(MainWindow&, AppState&, ProgramSession&)>
void WithSession(CommandCall& call) {
    dialog(call.window, call.state, call.session);
}

void StopWithRefresh(CommandCall& call) {
    PlayerContext context = call.session.Player();
    StopPlayer(context, StopRefresh::Yes);
}

void PressTrackKey(CommandCall& call) {
    PlayerContext context = call.session.Player();
    TrackKey(context, call.command);
}

void NoteEditedField(CommandCall& call) {
    NoteFieldEdit(call.state.currentDisc, call.window.Form(), call.command);
}

void CloseMainWindow(CommandCall& call) {
    call.window.close();
}

// Esc only brings the title bar back; the menu item switches it both ways.
void SwitchTitleBar(CommandCall& call) {
    Settings& settings = call.state.settings;
    if (settings.titlebar == 0 && call.source == CommandSource::Accelerator) return;
    settings.titlebar = settings.titlebar == 0 ? 1 : 0;
    call.window.ApplyTitleBarMode();
}

void SelectCodesOfCurrentDisc(CommandCall& call) {
    RunSelectCodesDialog(call.window, call.state);
    call.window.Form().SetFieldText(kCodesField, call.state.currentDisc.codes);
}

constexpr int kNothingSavedString = 675;  // "nothing saved: the disc has no artist"
constexpr int kRecordSavedString = 676;   // "record saved"

// The save itself shows nothing when it works, so the caption says so for a moment.
void SaveRecord(CommandCall& call) {
    if (!HasSomethingToSave(call.state.currentDisc)) {
        call.window.ShowCaptionNote(LoadString(kNothingSavedString));
        return;
    }
    RecordContext context = call.session.Record();
    if (SaveCurrentRecordCommand(context) == 0)
        call.window.ShowCaptionNote(LoadString(kRecordSavedString));
}

void OpenHelp(CommandCall& call) {
    AnswerHelpCommand(call.command, call.window);
}

void ShowAbout(CommandCall& call) {
    RunAboutBox(&call.window);
}

void LoadImage(CommandCall& call) {
    LoadDiscImageCommand(call.state.settings.discImageFolder);
}

constexpr CommandRoute kRoutes[] = {
    {kCmdRecord, kCmdRecord, WithSession<RecordTracks>},
    {kCmdFirstRecordField, kCmdLastRecordField, NoteEditedField},
    {kCmdExit, kCmdExit, CloseMainWindow},
    {kCmdPlay, kCmdPlay, WithPlayer<Play>},
    {kCmdPause, kCmdPause, WithPlayer<Pause>},
    {kCmdStop, kCmdStop, StopWithRefresh},
    {kCmdNextTrack, kCmdNextTrack, WithPlayer<NextTrack>},
    {kCmdPreviousTrack, kCmdPreviousTrack, WithPlayer<PreviousTrack>},
    {kCmdFastForward, kCmdFastForward, WithPlayer<FastForward>},
    {kCmdRewind, kCmdRewind, WithPlayer<Rewind>},
    {kCmdOptions, kCmdOptions, WithWindow<RunOptionsDialog>},
    {kCmdStartOptions, kCmdStartOptions, WithSession<RunStartOptionsDialog>},
    {kCmdImportCatalog, kCmdImportCatalog, WithWindow<ImportAnotherCatalog>},
    {kCmdOpenCatalog, kCmdOpenCatalog, WithWindow<OpenAnotherCatalog>},
    {kCmdSaveCatalogAs, kCmdSaveCatalogAs, WithWindow<SaveCatalogUnderNewName>},
    {kCmdShuffle, kCmdShuffle, WithPlayer<Shuffle>},
    {kCmdProgram, kCmdProgram, WithPlayer<OpenProgramDialog>},
    {kCmdRepeat, kCmdRepeat, WithPlayer<ToggleRepeat>},
    {kCmdEject, kCmdEject, WithPlayer<Eject>},
    {kCmdLapRemain, kCmdLapRemain, WithPlayer<ToggleLapMode>},
    {kCmdIntro, kCmdIntro, WithPlayer<StartIntro>},
    {kCmdMarkIntroTrack, kCmdMarkIntroTrack, WithPlayer<MarkIntroTrack>},
    {kCmdTitleBar, kCmdTitleBar, SwitchTitleBar},
    {kCmdPrintCurrentRecord, kCmdPrintCurrentRecord, WithWindow<PrintCurrentRecord>},
    {kCmdPrintSelectedRecords, kCmdPrintSelectedRecords, WithWindow<PrintSelectedRecords>},
    {kCmdCategories, kCmdCategories, WithWindow<RunCategoriesDialog>},
    {kCmdRecords, kCmdRecords, WithWindow<RunCatalogView>},
    {kCmdEditCodes, kCmdEditCodes, WithWindow<RunEditCodesDialog>},
    {kCmdVolume, kCmdVolume, WithWindow<RunVolumeDialog>},
    {kCmdSelectCodes, kCmdSelectCodes, SelectCodesOfCurrentDisc},
    {kCmdChangeCodes, kCmdChangeCodes, WithWindow<RunChangeCodesDialog>},
    {kCmdLoadDiscImage, kCmdLoadDiscImage, LoadImage},
    {kCmdDiscInformation, kCmdDiscInformation, WithWindow<ShowDiscInformation>},
    {kCmdLookUpDiscOnline, kCmdLookUpDiscOnline, WithWindow<LookUpCurrentDiscOnline>},
    {kCmdLookUpDiscInCddb, kCmdLookUpDiscInCddb, WithWindow<LookUpCurrentDiscInCddb>},
    {kCmdExportCatalog, kCmdExportCatalog, WithWindow<ExportCatalog>},
    {kCmdMoreAboutDisc, kCmdMoreAboutDisc, WithWindow<MoreAboutCurrentDisc>},
    {kCmdAddDiscsFromCueSheets, kCmdAddDiscsFromCueSheets, WithWindow<AddDiscsFromCueSheets>},
    {kCmdCollectionHealth, kCmdCollectionHealth, WithWindow<ShowCollectionHealth>},
    {kCmdFetchCoverArt, kCmdFetchCoverArt, WithWindow<FetchCoverArtOfCurrentDisc>},
    {kCmdPrintCaseInserts, kCmdPrintCaseInserts, WithWindow<PrintCaseInsertsCommand>},
    {kCmdFirstTrackField, kCmdLastTrackField, NoteEditedField},
    {kCmdSaveCurrentRecord, kCmdSaveCurrentRecord, SaveRecord},
    {kCmdHelpMenu, kCmdHelpMenu, OpenHelp},
    {kCmdAbout, kCmdAbout, ShowAbout},
    {kCmdTrackKeyZero, kCmdTrackKeyPlusTen, PressTrackKey},
    {kCmdHelpForDialog, kCmdHelpForMainWindow, OpenHelp},
};

}  // namespace

void RegisterTunedexCommands(CommandRegistry& registry, MainWindow& window, AppState& state,
                             ProgramSession& session) {
    registry.SetFirstStep(
        [&state](int command) { ClearTensEntryForCommand(state.player, command); });
    for (const CommandRoute& route : kRoutes) {
        registry.Add(
            route.first, route.last,
            [&window, &state, &session, run = route.run](int command, CommandSource source) {
                CommandCall call{window, state, session, command, source};
                run(call);
            });
    }
}

}  // namespace tunedex
