#include "app/commands/disc_extras_commands.h"

#include <QDate>

#include "app/app_state.h"
#include "app/commands/disc_metadata_commands.h"
#include "app/commands/window_record.h"
#include "app/window/main_window.h"
#include "catalog/extra/cover_image.h"
#include "catalog/extra/extra_messages.h"
#include "catalog/extra/extra_store.h"
#include "catalog/extra/more_about_disc_dialog.h"
#include "catalog/extra/record_with_extras.h"
#include "catalog/extra/release_cover.h"
#include "catalog/metadata/metadata_messages.h"
#include "catalog/record/shown_date.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/message_box.h"
#include "platform/musicbrainz/cover_art_archive.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;

std::string Today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

void TellNotSaved(const std::string& reason) {
    if (reason.empty()) return;
    ShowMessageBox(MessageOwner::MainWindow,
                   FormatText(LoadString(kExtrasNotSavedString), reason.c_str()),
                   LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
}

// Extras need a disc in the drive with a record to keep them with; false after telling why.
bool CanKeepExtras(const AppState& state) {
    if (!state.toc.loaded) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNoAudioDiscString),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (state.currentDisc.artist.empty()) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kExtrasNeedArtistString),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Extras are saved with the record: a date its save would refuse is told before anything
    // is typed or chosen that the refusal would let go.
    const std::string& date = state.currentDisc.shownDate;
    if (!IsBlankDate(date) && !ReadTypedDate(date)) {
        ShowUnreadableDate(MessageOwner::MainWindow, date);
        return false;
    }
    return true;
}

// The archive asked with the wait cursor up.
class BusyCoverArt final : public CoverArtSource {
public:
    BusyCoverArt(MainWindow& window, const Settings& settings)
        : window_(window), archive_(settings.coverArtServer, settings.musicBrainzContact) {}
    CoverArtResult FetchFront(const std::string& releaseId) override {
        window_.SetBusyCursor(true);
        CoverArtResult result = archive_.FetchFront(releaseId);
        window_.SetBusyCursor(false);
        return result;
    }

private:
    MainWindow& window_;
    CoverArtArchive archive_;
};

}  // namespace

void MoreAboutCurrentDisc(MainWindow& window, AppState& state) {
    if (!CanKeepExtras(state)) return;
    const DiscKey key = CurrentDiscKey(state.currentDisc);
    DiscExtras extras = ReadDiscExtras(state.catalogBaseName, key);
    if (RunDialog(kMoreAboutDiscDialog, &window, MoreAboutDisc(extras, Today())) != kOkButton)
        return;
    RecordContext record = RecordOf(window, state);
    TellNotSaved(SaveRecordWithExtras(state.catalogBaseName, key, extras, [&record] {
                     return SaveCurrentRecord(record);
                 }).extrasError);
}

void MoreAboutCatalogDisc(QWidget* owner, const std::string& catalogBaseName, const DiscKey& key) {
    DiscExtras extras = ReadDiscExtras(catalogBaseName, key);
    if (RunDialog(kMoreAboutDiscDialog, owner, MoreAboutDisc(extras, Today())) != kOkButton)
        return;
    TellNotSaved(WriteDiscExtras(catalogBaseName, key, extras));
}

std::string SetCoverOfCurrentDisc(MainWindow& window, AppState& state, const std::string& path) {
    std::string problem;
    const std::string image = ReadCoverImageFile(path, problem);
    if (!problem.empty()) {
        ShowMessageBox(MessageOwner::Focus, problem, LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
        return {};
    }
    if (!CanKeepExtras(state)) return {};
    const DiscKey key = CurrentDiscKey(state.currentDisc);
    DiscExtras extras = ReadDiscExtras(state.catalogBaseName, key);
    extras.coverImage = image;
    RecordContext record = RecordOf(window, state);
    const RecordWithExtrasResult saved = SaveRecordWithExtras(
        state.catalogBaseName, key, extras, [&record] { return SaveCurrentRecord(record); });
    TellNotSaved(saved.extrasError);
    return saved.record == 0 && saved.extrasError.empty() ? image : std::string();
}

void FetchReleaseCoverOfCurrentDisc(MainWindow& window, AppState& state,
                                    const ReleaseCandidate& release, bool ask) {
    if (!CanKeepExtras(state)) return;
    BusyCoverArt archive(window, state.settings);
    RecordContext record = RecordOf(window, state);
    ReleaseCoverContext context{state.catalogBaseName, CurrentDiscKey(state.currentDisc), archive,
                                [&record] { return SaveCurrentRecord(record); }};
    FetchReleaseCover(context, release, ask);
}

void FetchCoverArtOfCurrentDisc(MainWindow& window, AppState& state) {
    if (!CanKeepExtras(state)) return;
    const DiscExtras extras = ReadDiscExtras(state.catalogBaseName, CurrentDiscKey(state.currentDisc));
    if (extras.releaseId.empty()) {
        LookUpCurrentDiscOnline(window, state);
        return;
    }
    ReleaseCandidate release;
    release.releaseId = extras.releaseId;
    release.mediumId = extras.mediumId;
    FetchReleaseCoverOfCurrentDisc(window, state, release, false);
}

}  // namespace tunedex
