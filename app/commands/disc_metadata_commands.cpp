#include "app/commands/disc_metadata_commands.h"

#include "app/app_state.h"
#include "app/commands/disc_extras_commands.h"
#include "catalog/extra/extra_store.h"
#include "app/help/help_context.h"
#include "app/window/main_window.h"
#include "catalog/metadata/choose_release_dialog.h"
#include "catalog/metadata/disc_information_dialog.h"
#include "catalog/metadata/metadata_messages.h"
#include "catalog/metadata/online_lookup.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "platform/musicbrainz/cddb_lookup.h"
#include "platform/musicbrainz/musicbrainz_lookup.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

// The layout of the disc in the drive, or nothing after telling the user there is none.
std::optional<DiscLayout> DiscInDrive(const AppState& state) {
    std::optional<DiscLayout> layout = state.toc.loaded ? CurrentDiscLayout() : std::nullopt;
    if (!layout) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNoAudioDiscString),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONINFORMATION);
    }
    return layout;
}

// The wait cursor while the service is asked.
class BusyLookup final : public ReleaseLookup {
public:
    BusyLookup(MainWindow& window, ReleaseLookup& inner) : window_(window), inner_(inner) {}
    LookupResult LookUp(const DiscIds& ids, int trackCount) override {
        window_.SetBusyCursor(true);
        LookupResult result = inner_.LookUp(ids, trackCount);
        window_.SetBusyCursor(false);
        return result;
    }

private:
    MainWindow& window_;
    ReleaseLookup& inner_;
};

}  // namespace

void ShowDiscInformation(MainWindow& window, AppState& state) {
    const auto layout = DiscInDrive(state);
    if (!layout) return;
    const ScopedHelpContext help(kHelpDiscInformation);
    RunDialog(kDiscInformationDialog, &window,
              DiscInformationProc(
                  *layout, CurrentDiscText(),
                  ReadDiscExtras(state.catalogBaseName, CurrentDiscKey(state.currentDisc)).coverImage,
                  [&window, &state](const std::string& path) {
                      return SetCoverOfCurrentDisc(window, state, path);
                  }));
}

namespace {

// Asks the service for the disc in the drive; the user picks among its answers.
void LookUpCurrentDisc(MainWindow& window, AppState& state, ReleaseLookup& asked) {
    const auto layout = DiscInDrive(state);
    if (!layout) return;
    const std::optional<DiscIds> ids = ComputeDiscIds(*layout);
    if (!ids) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNoAudioDiscString),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONINFORMATION);
        return;
    }
    BusyLookup service(window, asked);
    const auto choose = [&window](const std::vector<ReleaseCandidate>& releases) {
        std::vector<std::string> rows;
        for (const ReleaseCandidate& release : releases) rows.push_back(ReleaseRow(release));
        int chosen = -1;
        const ScopedHelpContext help(kHelpChooseRelease);
        RunDialog(kChooseReleaseDialog, &window, ChooseReleaseProc(rows, chosen));
        return chosen;
    };
    OnlineLookupContext context{
        state.currentDisc,
        window.Form(),
        state.toc.trackCount,
        service,
        choose,
        [&window](const std::string& note) { window.ShowCaptionNote(note); },
        [&window, &state](const ReleaseCandidate& release) {
            FetchReleaseCoverOfCurrentDisc(window, state, release, true);
        }};
    LookUpDiscOnline(context, *ids);
}

}  // namespace

void LookUpCurrentDiscOnline(MainWindow& window, AppState& state) {
    EventLoopPacingClock clock;
    MusicBrainzLookup web(state.settings.musicBrainzServer, state.settings.musicBrainzContact,
                          state.lookupPacing, clock);
    LookUpCurrentDisc(window, state, web);
}

void LookUpCurrentDiscInCddb(MainWindow& window, AppState& state) {
    CddbLookup cddb(state.settings.cddbServer);
    LookUpCurrentDisc(window, state, cddb);
}

}  // namespace tunedex
