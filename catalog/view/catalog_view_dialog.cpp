#include "catalog/view/catalog_view_dialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/extra/extra_messages.h"
#include "catalog/extra/extra_store.h"
#include "catalog/record/catalog_record.h"
#include "catalog/record/record_messages.h"
#include "catalog/record/shown_date.h"
#include "catalog/record/sounds_folder.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/view/catalog_session.h"
#include "catalog/view/catalog_view_messages.h"
#include "catalog/view/catalog_view_rows.h"
#include "catalog/view/fit_text.h"
#include "catalog/view/record_editor.h"
#include "catalog/view/record_order.h"
#include "catalog/view/row_painting.h"
#include "catalog/view/track_name_editor.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kCloseCommand = 2;

// The columns' widths in dialog units, the first from the row's text; the address and the
// digit lie far beyond them.
constexpr int kColumnUnits[kCatalogColumnCount] = {68, 68, 44, 28, 42, 28, 32};
constexpr int kFarUnits = 2000;
constexpr int kFarStepUnits = 100;
// Space left between a cut text and the next column.
constexpr int kColumnGap = 4;
constexpr int kSearchTimer = 1;
constexpr int kSoundTimer = 2;  // watches the track that plays until it ends
constexpr int kSoundWatchMs = 250;
constexpr int kSearchStep = 2000;  // records read for their track names per tick

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::int16_t RecordTrackCount(const char* record) {
    std::int16_t count = 0;
    std::memcpy(&count, record + kTrackCountOffset, sizeof count);
    if (count < 0) return 0;
    return count > static_cast<std::int16_t>(kMaxRecordTracks)
               ? static_cast<std::int16_t>(kMaxRecordTracks)
               : count;
}

std::string Artist(const char* record) {
    return ReadTextField(record, kArtistOffset, kArtistSize);
}
std::string Title(const char* record) {
    return ReadTextField(record, kTitleOffset, kTitleSize);
}

std::string PlayingTime(const char* record) {
    const std::int32_t ms = std::max<std::int32_t>(ReadDiscKey(record).discLengthMs, 0);
    return FormatText("%ld:%02ld", static_cast<long>(ms / 60000), static_cast<long>(ms / 1000 % 60));
}
// The whole field when it lacks its NUL, so a value longer than the field never passes for
// a shorter one that names a folder.
std::string WaveFolder(const char* record) {
    const char* field = record + kWaveFolderOffset;
    return std::string(field, strnlen(field, kWaveFolderSize));
}

void ShowError(const std::string& text, unsigned icon) {
    ShowMessageBox(MessageOwner::Focus, text, LoadString(kErrorCaptionString), MB_OK | icon);
}

class CatalogView {
public:
    explicit CatalogView(CatalogViewContext context)
        : context_(std::move(context)), sounds_(SoundsFolder(context_.catalogBaseName)) {}

    void Opened(DialogControls& controls) {
        const int unit = controls.HorizontalBaseUnit();
        std::vector<int> headingWidths;
        int x = 0;
        for (int column = 0; column < kCatalogColumnCount; ++column) {
            const int width = kColumnUnits[column] * unit / 4;
            columnWidths_.push_back(width - kColumnGap);
            headingWidths.push_back(width);
            x += width;
            if (column + 1 < kCatalogColumnCount) layout_.tabStops.push_back(x);
        }
        const int far = kFarUnits * unit / 4;
        layout_.trackTabStops = {far, far + kFarStepUnits * unit / 4, far + 2 * kFarStepUnits * unit / 4};
        layout_.tabStops.insert(layout_.tabStops.end(), layout_.trackTabStops.begin(),
                                layout_.trackTabStops.begin() + 2);
        // The first heading stands over the disc bitmap too.
        headingWidths.front() += kRowTextX;
        controls.SetColumnWidths(kCatalogHeading, headingWidths);
        controls.SetValue(kCatalogHeading, static_cast<int>(CatalogColumn::Artist));
        layout_.trackNameX = kRowTextX + controls.TextWidth("100.");
        controls.SetRowPainter(
            kCatalogList, kCatalogRowHeight,
            [layout = layout_](const std::string& row) { return DrawCatalogRow(row, layout); });
        LoadRows(controls, kArtistIndex);
        controls.Enable(kCatalogDeleteButton, false);
        controls.Enable(kCatalogEditButton, false);
        controls.Enable(kCatalogPlayButton, false);
        controls.Enable(kCatalogStopButton, false);
    }

    bool Command(DialogControls& controls, int id, ControlNotice notice) {
        // The action's own changes to the list (a row deleted, a row chosen) come back as
        // notices while it may hold the catalog open; its end shows what they changed.
        if (acting_) return true;
        // An editor or a message box of the action runs its own loop, in which the search's
        // timer comes due while the action holds the catalog open.
        acting_ = true;
        struct ActionEnd {
            bool& acting;
            ~ActionEnd() { acting = false; }
        } actionEnd{acting_};
        if (id == kCatalogList && notice == ControlNotice::DoubleClicked) {
            DoubleClick(controls);
        } else if (id == kCatalogSearchEdit && notice == ControlNotice::Changed) {
            Search(controls);
        } else if (id == kCatalogHeading && notice == ControlNotice::Clicked) {
            SortBy(controls, controls.Value(kCatalogHeading));
        } else if (notice == ControlNotice::Clicked) {
            switch (id) {
                case kCatalogPlayButton: PlaySelected(controls); break;
                case kCatalogStopButton:
                    context_.sound.Stop();
                    SoundEnded(controls);
                    break;
                case kCatalogDeleteButton: DeleteSelected(controls); break;
                case kCatalogEditButton: EditSelected(controls); break;
                case kCatalogHelpButton:
                    if (context_.requestHelp) context_.requestHelp();
                    break;
                case kOkButton:
                case kCloseCommand:
                    context_.sound.Stop();
                    controls.End(id);
                    return true;
                default: break;
            }
        }
        ReportChange();
        // The record editor's More... may have changed the cover.
        if (id == kCatalogEditButton || notice == ControlNotice::DoubleClicked) coverShown_ = kNoRow;
        ShowCover(controls);
        UpdateButtons(controls);
        return true;
    }

    void Timer(DialogControls& controls, int timerId) {
        if (timerId == kSearchTimer && !acting_) SearchTrackNames(controls);
        if (timerId == kSoundTimer && !context_.sound.Playing()) SoundEnded(controls);
    }

private:
    // The cover of the chosen row's record; read only when the chosen record changes.
    void ShowCover(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        const std::int32_t address = selected < 0 ? -1 : RowAddress(Row(controls, selected));
        if (!context_.coverOf || address == coverShown_) return;
        coverShown_ = address;
        CatalogSession session;
        const bool read = address >= 0 &&
                          session.Open(context_.catalogBaseName, CatalogSession::Access::Read) &&
                          session.Read(address);
        controls.SetImage(kCatalogCover, read ? context_.coverOf(session.Record()) : std::string());
    }

    void SoundEnded(DialogControls& controls) {
        controls.KillTimer(kSoundTimer);
        controls.SetText(kCatalogPlayingText, "");
        controls.Enable(kCatalogStopButton, false);
    }

    bool Searching() const { return !searchKey_.empty(); }

    // Every record in the order of catalog index `index`.
    void LoadRows(DialogControls& controls, int index) {
        std::vector<std::string> rows;
        int length = 0;
        if (CatalogSession session;
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            const Bt3Handle handle = session.Handle();
            char* record = session.Record();
            bt3Select(handle, index);
            length = bt3Start(handle, record);
            while (bt3Status(handle) != kBt3AtEnd && length > 0) {
                rows.push_back(RecordRowText(ShownFields(controls, record), bt3GetCur(handle),
                                             WaveFolder(record).empty() ? 0 : kRowRecordings));
                length = bt3Next(handle, record);
            }
        }
        ShowRecords(controls, std::move(rows));
        // Once the catalog is closed and the list shows what could be read.
        if (length < 0) TellWalkStopped(context_.catalogBaseName);
    }

    // Every record's row in the list's order, closed: without a search the list holds them all
    // (with the track rows of open records), and the view keeps no second copy.
    std::vector<std::string> RecordRowsOfList(DialogControls& controls) const {
        std::vector<std::string> rows = controls.Items(kCatalogList);
        std::erase_if(rows, [](const std::string& row) { return IsTrackRow(row); });
        for (std::string& row : rows) row = WithDigit(row, RowDigit(row) & ~kRowOpen);
        return rows;
    }

    // Shows every record of `rows`, or while searching keeps them and shows those the search
    // lets through; open records close.
    void ShowRecords(DialogControls& controls, std::vector<std::string> rows) {
        controls.ClearItems(kCatalogList);
        if (!Searching()) {
            controls.AddItems(kCatalogList, rows);
            return;
        }
        records_ = std::move(rows);
        controls.AddItems(kCatalogList, FilteredRows(records_, searchKey_, trackMatches_));
    }

    void SortBy(DialogControls& controls, int column) {
        if (column < 0 || column >= kCatalogColumnCount) return;
        const auto sorted = static_cast<CatalogColumn>(column);
        controls.SetValue(kCatalogHeading, column);
        if (sorted == CatalogColumn::Artist) {
            LoadRows(controls, kArtistIndex);
        } else if (sorted == CatalogColumn::Title) {
            LoadRows(controls, kTitleIndex);
        } else if (sorted == CatalogColumn::PurchaseDate) {
            LoadRows(controls, kPurchaseDateIndex);
        } else {
            std::vector<std::string> rows = Searching() ? std::move(records_) : RecordRowsOfList(controls);
            SortRecordRows(rows, sorted);
            ShowRecords(controls, std::move(rows));
        }
        // The walk over the track names goes by the rows' order: it starts again.
        searchedUpTo_ = 0;
    }

    void Search(DialogControls& controls) {
        std::vector<std::string> rows = Searching() ? std::move(records_) : RecordRowsOfList(controls);
        records_ = {};
        searchKey_ = SearchKey(controls.Text(kCatalogSearchEdit));
        trackMatches_.clear();
        searchedUpTo_ = 0;
        ShowRecords(controls, std::move(rows));
        if (searchKey_.empty()) {
            controls.KillTimer(kSearchTimer);
        } else {
            controls.SetTimer(kSearchTimer, 0);
        }
    }

    // One step of the walk that finds the records with a track name holding the search text.
    void SearchTrackNames(DialogControls& controls) {
        CatalogSession session;
        bool found = false;
        const std::size_t end = std::min(records_.size(), searchedUpTo_ + kSearchStep);
        if (!searchKey_.empty() &&
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            for (; searchedUpTo_ < end; ++searchedUpTo_) {
                const std::string& row = records_[searchedUpTo_];
                if (ArtistOrTitleContains(row, searchKey_)) continue;
                if (!session.Read(RowAddress(row))) break;
                const char* record = session.Record();
                if (!AnyNameContains(ReadTrackNames(record,
                                                    static_cast<std::size_t>(session.Length()),
                                                    static_cast<std::size_t>(RecordTrackCount(record))),
                                     searchKey_)) {
                    continue;
                }
                trackMatches_.insert(RowAddress(row));
                found = true;
            }
        }
        if (searchKey_.empty() || searchedUpTo_ < end || searchedUpTo_ >= records_.size()) {
            controls.KillTimer(kSearchTimer);
        }
        if (found) {
            controls.ClearItems(kCatalogList);
            controls.AddItems(kCatalogList, FilteredRows(records_, searchKey_, trackMatches_));
        }
    }

    // The record's columns as the list shows them: each cut to its column.
    RecordRowFields ShownFields(DialogControls& controls, const char* record) const {
        RecordRowFields fields{Artist(record),
                               Title(record),
                               ReadTextField(record, kCategoryOffset, kCategorySize),
                               ReadTextField(record, kCodesOffset, kCodesSize),
                               StoredDateToShown(ReadTextField(record, kPurchaseDateOffset,
                                                               kPurchaseDateSize)),
                               std::to_string(RecordTrackCount(record)),
                               PlayingTime(record)};
        const auto measure = [&controls](const std::string& text) {
            return controls.TextWidth(text);
        };
        std::string* cut[] = {&fields.artist, &fields.title, &fields.category};
        for (std::size_t column = 0; column < std::size(cut); ++column) {
            FitTextToWidth(measure, *cut[column], columnWidths_[column]);
        }
        return fields;
    }

    // While searching, the kept record row of `address`, changed as the list's row was.
    void KeepRecordRow(std::int32_t address, const std::string* row) {
        if (!Searching()) return;
        const auto found = std::find_if(records_.begin(), records_.end(), [address](const std::string& r) {
            return RowAddress(r) == address;
        });
        if (found == records_.end()) return;
        if (row != nullptr) {
            *found = *row;
        } else {
            records_.erase(found);
        }
    }

    std::string Row(DialogControls& controls, int index) const {
        return controls.ItemText(kCatalogList, index);
    }

    // The number of track rows between the selected track row and its record row above:
    // the track counted from 0.
    int TrackIndex(DialogControls& controls, int row) const {
        int index = 0;
        while (row - index - 1 >= 0 && IsTrackRow(Row(controls, row - index - 1))) ++index;
        return index;
    }

    std::optional<std::filesystem::path> WaveFile(const char* record, int track) const {
        return WaveFilePath(sounds_, WaveFolder(record), track);
    }

    bool HasWaveFile(const char* record, int track) const {
        const auto path = WaveFile(record, track);
        return path && IsRegularFile(*path);
    }

    void UpdateButtons(DialogControls& controls) const {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) {
            controls.Enable(kCatalogDeleteButton, false);
            controls.Enable(kCatalogEditButton, false);
            controls.Enable(kCatalogPlayButton, false);
            return;
        }
        const int digit = RowDigit(Row(controls, selected));
        if (!IsTrackDigit(digit)) {
            controls.Enable(kCatalogDeleteButton, true);
            controls.Enable(kCatalogEditButton, true);
            controls.Enable(kCatalogPlayButton, false);
            return;
        }
        const bool recorded = (digit & kRowRecordings) != 0;
        controls.Enable(kCatalogPlayButton, recorded);
        controls.Enable(kCatalogDeleteButton, recorded);
    }

    void DoubleClick(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) return;
        const int digit = RowDigit(Row(controls, selected));
        if (IsTrackDigit(digit)) {
            if ((digit & kRowRecordings) != 0) PlaySelected(controls);
        } else if ((digit & kRowOpen) != 0) {
            CloseRecordRow(controls, selected);
        } else {
            OpenRecordRow(controls, selected);
        }
    }

    void OpenRecordRow(DialogControls& controls, int row) {
        const std::string text = Row(controls, row);
        const std::int32_t address = RowAddress(text);
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Read) ||
            !session.Read(address))
            return;
        controls.SetItemText(kCatalogList, row, WithDigit(text, RowDigit(text) | kRowOpen));
        const char* record = session.Record();
        const std::int16_t count = RecordTrackCount(record);
        const std::vector<std::string> names = ReadTrackNames(
            record, static_cast<std::size_t>(session.Length()), static_cast<std::size_t>(count));
        for (int track = 1; track <= count; ++track) {
            const int digit = HasWaveFile(record, track) ? kRowTrack | kRowRecordings : kRowTrack;
            controls.InsertItem(
                kCatalogList, row + track,
                TrackRowText(track, names[static_cast<std::size_t>(track - 1)], address, digit));
        }
        controls.SetSelection(kCatalogList, row);
    }

    // Removes the track rows below `row` (at most 99, up to the first row that is not one).
    void RemoveTrackRows(DialogControls& controls, int row) {
        for (int removed = 0;
             removed < kMaxTrackRows && row + 1 < controls.ItemCount(kCatalogList) &&
             IsTrackRow(Row(controls, row + 1));
             ++removed) {
            controls.DeleteItem(kCatalogList, row + 1);
        }
    }

    void CloseRecordRow(DialogControls& controls, int row) {
        const std::string text = Row(controls, row);
        controls.SetItemText(kCatalogList, row, WithDigit(text, RowDigit(text) & ~kRowOpen));
        RemoveTrackRows(controls, row);
        controls.SetSelection(kCatalogList, row);
    }

    void PlaySelected(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0 || !controls.Enabled(kCatalogPlayButton)) return;
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Read) ||
            !session.Read(RowAddress(Row(controls, selected)))) {
            return;
        }
        context_.sound.Stop();
        // A waveFolder of any other form than recording gives names no file: nothing plays.
        const auto file = WaveFile(session.Record(), TrackIndex(controls, selected) + 1);
        if (!file) return;
        if (!context_.sound.Play(*file)) {
            SoundEnded(controls);
            ShowError(FormatText(LoadString(kCannotPlayWaveFileString), file->string().c_str()),
                      MB_ICONSTOP);
            return;
        }
        controls.SetText(kCatalogPlayingText,
                         FormatText(LoadString(kPlayingTrackString), TrackIndex(controls, selected) + 1));
        controls.Enable(kCatalogStopButton, true);
        controls.SetTimer(kSoundTimer, kSoundWatchMs);
    }

    void DeleteSelected(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) return;
        const std::string text = Row(controls, selected);
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Change) ||
            !session.Read(RowAddress(text)))
            return;
        if (!IsTrackRow(text)) {
            DeleteRecord(controls, session, selected);
        } else if (RowDigit(text) == (kRowTrack | kRowRecordings)) {
            DeleteWaveFile(controls, session, selected);
        }
    }

    void DeleteWaveFile(DialogControls& controls, CatalogSession& session, int row) {
        if (ShowMessageBox(MessageOwner::Focus, LoadString(kDeleteWaveFileQuestionString),
                           LoadString(kProgramCaptionString),
                           MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
        char* record = session.Record();
        const int index = TrackIndex(controls, row);
        const auto file = WaveFile(record, index + 1);
        const auto folder = WaveFolderPath(sounds_, WaveFolder(record));
        if (!file || !folder) return;
        // A file that stays (a folder in its place, a file system that refuses) stays red.
        std::error_code error;
        std::filesystem::remove(*file, error);
        if (error) {
            ShowError(FormatText(LoadString(kCannotDeleteWaveFileString), file->string().c_str(),
                                 error.message().c_str()),
                      MB_ICONSTOP);
            return;
        }
        controls.SetItemText(kCatalogList, row, WithDigit(Row(controls, row), kRowTrack));
        for (int n = 0; n <= kMaxTrackRows; ++n) {
            if (HasWaveFile(record, n + 1)) return;
        }
        // The last recording is gone: the record no longer has any (its folder stays).
        WriteTextField(record, kWaveFolderOffset, kWaveFolderSize, "");
        if (session.Rewrite()) Tell(record, StoredRecordChange::Rewritten);
        const int recordRow = row - index - 1;
        const std::string closed = WithDigit(Row(controls, recordRow), 0);
        KeepRecordRow(RowAddress(closed), &closed);
        controls.SetItemText(kCatalogList, recordRow, WithDigit(closed, kRowOpen));
    }

    void DeleteRecord(DialogControls& controls, CatalogSession& session, int row) {
        const std::int32_t address = RowAddress(Row(controls, row));
        const char* record = session.Record();
        const std::string question = FormatText(LoadString(kDeleteRecordQuestionString),
                                                Artist(record).c_str(), Title(record).c_str());
        if (ShowMessageBox(MessageOwner::Focus, question, LoadString(kProgramCaptionString),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            return;
        }
        // Committed at once: the wave files go only with a record that is surely gone.
        if (bt3Delete(session.Handle()) != 0 || bt3Commit(session.Handle()) != 0) {
            ShowError(LoadString(kCannotDeleteRecordString), 0);
            return;
        }
        Tell(record, StoredRecordChange::Deleted);
        // Only now: a kill before it leaves at worst a row without its record, which a new
        // record of the disc drops.
        const std::string extrasError =
            WriteDiscExtras(context_.catalogBaseName, ReadDiscKey(record), DiscExtras{});
        if (!extrasError.empty())
            ShowError(FormatText(LoadString(kExtrasNotDeletedString), extrasError.c_str()), 0);
        if (!WaveFolder(record).empty()) {
            for (int track = 1; track <= RecordTrackCount(record); ++track) {
                std::error_code error;
                if (const auto file = WaveFile(record, track))
                    std::filesystem::remove(*file, error);
            }
        }
        RemoveTrackRows(controls, row);
        controls.DeleteItem(kCatalogList, row);
        KeepRecordRow(address, nullptr);
    }

    void EditSelected(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) return;
        const std::string text = Row(controls, selected);
        const std::int32_t address = RowAddress(text);
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Change) ||
            !session.Read(address))
            return;
        char* record = session.Record();
        if (IsTrackRow(text)) {
            const int index = TrackIndex(controls, selected);
            const std::string name = EditTrackNameOf(session, index);
            controls.SetItemText(kCatalogList, selected,
                                 TrackRowText(index + 1, name, address, RowDigit(text)));
        } else {
            if (context_.runRecordEditor) {
                context_.runRecordEditor(
                    EditRecord(record, context_.settings, context_.selectCodes, context_.editExtras));
            }
            const std::string row =
                RecordRowText(ShownFields(controls, record), address, RowDigit(text));
            controls.SetItemText(kCatalogList, selected, row);
            const std::string kept = WithDigit(row, RowDigit(text) & ~kRowOpen);
            KeepRecordRow(address, &kept);
        }
        controls.SetSelection(kCatalogList, selected);
        // Rewritten whether the editor ended with OK or Cancel.
        if (session.Rewrite()) Tell(record, StoredRecordChange::Rewritten);
    }

    // Kept until the action has closed the catalog, which the one told may then open.
    void Tell(const char* record, StoredRecordChange change) {
        changed_ = std::pair(ReadDiscKey(record), change);
    }
    void ReportChange() {
        if (changed_ && context_.recordChanged) context_.recordChanged(changed_->first, changed_->second);
        changed_.reset();
    }

    // Runs the track-name editor on track `index` (from 0) of the record read and puts the
    // names back into it; the name the row shows.
    std::string EditTrackNameOf(CatalogSession& session, int index) {
        char* record = session.Record();
        std::vector<std::string> names =
            ReadTrackNames(record, static_cast<std::size_t>(session.Length()),
                           static_cast<std::size_t>(RecordTrackCount(record)));
        if (index >= static_cast<int>(names.size())) return {};
        std::string& name = names[static_cast<std::size_t>(index)];
        const std::string before = name;
        if (context_.runTrackNameEditor) context_.runTrackNameEditor(EditTrackName(name));
        const std::size_t length = WriteTrackNames(record, kMaxSavedRecordLength, names);
        if (length == 0) {
            // Longer than a saved record may be: the record stays as it was.
            ShowError(FormatText(LoadString(kTrackNamesTooLongString),
                                 RecordLength(names) - kMaxSavedRecordLength),
                      0);
            names[static_cast<std::size_t>(index)] = before;
            session.SetLength(static_cast<int>(WriteTrackNames(record, kRecordBufferSize, names)));
            return before;
        }
        session.SetLength(static_cast<int>(length));
        return name;
    }

    static constexpr std::int32_t kNoRow = -2;

    CatalogViewContext context_;
    std::int32_t coverShown_ = kNoRow;  // the address whose cover is shown, -1 for none
    std::optional<std::pair<DiscKey, StoredRecordChange>> changed_;
    std::filesystem::path sounds_;
    CatalogRowLayout layout_;
    std::vector<int> columnWidths_;  // pixels a column's text may take
    // While searching, every record's row in the order sorted by; the list shows those the
    // search lets through. Empty otherwise: the list holds them all.
    std::vector<std::string> records_;
    std::string searchKey_;
    std::unordered_set<std::int32_t> trackMatches_;  // addresses: a track name holds the key
    std::size_t searchedUpTo_ = 0;                  // rows of records_ walked for the key
    bool acting_ = false;                           // a command's action is under way
};

}  // namespace

DialogHandler ViewCatalogProc(CatalogViewContext context) {
    auto view = std::make_shared<CatalogView>(std::move(context));
    DialogHandler handler;
    handler.opened = [view](DialogControls& controls) { view->Opened(controls); };
    handler.command = [view](DialogControls& controls, int id, ControlNotice notice) {
        return view->Command(controls, id, notice);
    };
    handler.timer = [view](DialogControls& controls, int timerId) { view->Timer(controls, timerId); };
    return handler;
}

}  // namespace tunedex
