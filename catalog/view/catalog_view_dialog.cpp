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
#include "catalog/view/row_text_cache.h"
#include "catalog/view/track_name_editor.h"
#include "catalog/view/typed_letters.h"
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
constexpr int kDamageTimer = 3;    // tells of a record its row could not be read for
// Records whose texts are kept for drawing their rows: several screens' worth.
constexpr std::size_t kKeptRecords = 1024;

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

class CatalogView : public std::enable_shared_from_this<CatalogView> {
public:
    explicit CatalogView(CatalogViewContext context)
        : context_(std::move(context)), sounds_(SoundsFolder(context_.catalogBaseName)) {}

    void Opened(DialogControls& controls) {
        controls_ = &controls;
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
        // The list lives in the dialog, which may outlive the handler's other holders.
        const std::shared_ptr<CatalogView> self = shared_from_this();
        controls.SetRowPainter(
            kCatalogList, kCatalogRowHeight,
            [layout = layout_](const std::string& row) { return DrawCatalogRow(row, layout); },
            RowSource{[self](const std::vector<RowItem>& items) { self->Fetch(items); },
                      [self](RowItem item) { return self->RowText(item); },
                      [self](const std::vector<RowItem>& items, const std::string& typed) {
                          return self->FirstStartingWith(items, typed);
                      }});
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
        fetchRefused_ = false;
        {
            // An editor or a message box of the action runs its own loop, in which the search's
            // timer comes due and rows are drawn while the action holds the catalog open.
            acting_ = true;
            struct ActionEnd {
                bool& acting;
                ~ActionEnd() { acting = false; }
            } actionEnd{acting_};
            if (!Act(controls, id, notice)) return true;
            ReportChange();
            // The record editor's More... may have changed the cover.
            if (id == kCatalogEditButton || notice == ControlNotice::DoubleClicked) coverShown_ = kNoRow;
            ShowCover(controls);
            UpdateButtons(controls);
        }
        if (textsChanged_) {
            textsChanged_ = false;
            controls.RedrawRows(kCatalogList);
        }
        return true;
    }

    void Timer(DialogControls& controls, int timerId) {
        if (timerId == kSearchTimer && !acting_) SearchTrackNames(controls);
        if (timerId == kSoundTimer && !context_.sound.Playing()) SoundEnded(controls);
        if (timerId == kDamageTimer) {
            controls.KillTimer(kDamageTimer);
            if (!damageTold_) {
                damageTold_ = true;
                TellWalkStopped(context_.catalogBaseName);
            }
        }
    }

private:
    // False when the dialog has ended.
    bool Act(DialogControls& controls, int id, ControlNotice notice) {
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
                    return false;
                default: break;
            }
        }
        return true;
    }

    // The texts of the rows to be drawn that are not kept yet, read in one opening of the
    // catalog. Not while an action holds the catalog (its rows are drawn again after it), nor
    // inside a reading that is under way (its message box), nor again after an opening that
    // failed, until the next action.
    void Fetch(const std::vector<RowItem>& items) {
        std::vector<std::int32_t> missing;
        for (const RowItem item : items) {
            const std::int32_t address = RowOf(item).address;
            if (cache_.Find(address) == nullptr) missing.push_back(address);
        }
        if (missing.empty()) return;
        if (acting_) textsChanged_ = true;
        if (acting_ || fetching_ || fetchRefused_) return;
        std::sort(missing.begin(), missing.end());
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        fetching_ = true;
        struct FetchEnd {
            bool& fetching;
            ~FetchEnd() { fetching = false; }
        } fetchEnd{fetching_};
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            fetchRefused_ = true;
            return;
        }
        bool damaged = false;
        for (const std::int32_t address : missing) {
            const int length = bt3SetCur(session.Handle(), address, session.Record());
            if (length > 0) {
                cache_.Put(address, TextsOf(session.Record(), length));
            } else {
                // Drawn empty; told once, outside the drawing.
                cache_.Put(address, RecordTexts{});
                damaged = true;
            }
        }
        if (damaged && !damageTold_) controls_->SetTimer(kDamageTimer, 0);
    }

    // Typed letters: only the rows that may begin with them are read, those of the records
    // whose artist does (from the artist index's keys), of records whose texts are kept (they
    // may differ from the stored ones) and of tracks whose number does. Nullopt, and every
    // text read, when the catalog cannot be walked now.
    std::optional<int> FirstStartingWith(const std::vector<RowItem>& items,
                                         const std::string& typed) {
        const std::string_view artistPart = ArtistPartOf(typed);
        if (artistPart.empty() || acting_ || fetching_ || fetchRefused_) return std::nullopt;
        std::optional<std::unordered_set<std::int32_t>> artists;
        if (CatalogSession session;
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            artists = RecordsWithArtistStartingWith(session.Handle(), artistPart);
        } else {
            fetchRefused_ = true;
        }
        if (!artists) return std::nullopt;
        // Read in stretches, as the rows drawn are.
        constexpr std::size_t kStretch = 256;
        std::vector<std::size_t> places;
        std::vector<RowItem> stretch;
        for (std::size_t place = 0; place < items.size(); ++place) {
            const CatalogRow row = RowOf(items[place]);
            const bool may = row.track > 0
                                 ? TrackNumberMayBeginWith(row.track, artistPart)
                                 : artists->count(row.address) != 0 || cache_.Holds(row.address);
            if (may) {
                places.push_back(place);
                stretch.push_back(items[place]);
            }
            if (stretch.size() < kStretch && place + 1 < items.size()) continue;
            Fetch(stretch);
            for (std::size_t i = 0; i < stretch.size(); ++i) {
                if (RowBeginsWith(RowText(stretch[i]), typed)) return static_cast<int>(places[i]);
            }
            places.clear();
            stretch.clear();
        }
        return -1;
    }

    const RecordTexts& TextsAt(std::int32_t address) {
        if (const RecordTexts* kept = cache_.Find(address)) return *kept;
        Fetch({ItemOf({address, 0, 0})});
        const RecordTexts* read = cache_.Find(address);
        static const RecordTexts kUnread;
        return read != nullptr ? *read : kUnread;
    }

    std::string RowText(RowItem item) {
        const CatalogRow row = RowOf(item);
        const RecordTexts& texts = TextsAt(row.address);
        if (row.track > 0) {
            const auto index = static_cast<std::size_t>(row.track - 1);
            return TrackRowText(row.track, index < texts.trackNames.size() ? texts.trackNames[index] : "",
                                row.address, row.digit);
        }
        return RecordRowText(texts.shown, row.address,
                             (row.digit & kRowOpen) | (texts.recordings ? kRowRecordings : 0));
    }

    RecordTexts TextsOf(const char* record, int length) const {
        return {ShownFields(record), !WaveFolder(record).empty(),
                ReadTrackNames(record, static_cast<std::size_t>(length),
                               static_cast<std::size_t>(RecordTrackCount(record)))};
    }

    // The record just read or changed by an action: its rows show it from now on.
    void Keep(std::int32_t address, const char* record, int length) {
        cache_.Put(address, TextsOf(record, length));
        textsChanged_ = true;
    }

    CatalogRow RowAt(DialogControls& controls, int index) const {
        return RowOf(controls.RowItemAt(kCatalogList, index));
    }

    // The cover of the chosen row's record; read only when the chosen record changes.
    void ShowCover(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        const std::int32_t address = selected < 0 ? -1 : RowAt(controls, selected).address;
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

    // Every record in the order of catalog index `index`, from its keys alone: no record is
    // read until its row is drawn.
    void LoadRows(DialogControls& controls, int index) {
        std::vector<RowItem> rows;
        std::int32_t walked = 0;
        if (CatalogSession session;
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            rows.reserve(static_cast<std::size_t>(std::max<std::int32_t>(bt3Count(session.Handle()), 0)));
            bt3Select(session.Handle(), index);
            walked = bt3WalkKeys(
                session.Handle(),
                [](void* context, const char*, int, std::int32_t address) {
                    static_cast<std::vector<RowItem>*>(context)->push_back(ItemOf({address, 0, 0}));
                    return 0;
                },
                &rows);
        }
        // The records may have changed since they were last read.
        cache_.Clear();
        ShowRecords(controls, std::move(rows));
        // Once the catalog is closed and the list shows what could be read.
        if (walked < 0) TellWalkStopped(context_.catalogBaseName);
    }

    // Every record's row in the list's order, closed: without a search the list holds them all
    // (with the track rows of open records), and the view keeps no second copy.
    std::vector<RowItem> RecordRowsOfList(DialogControls& controls) const {
        std::vector<RowItem> rows = controls.RowItems(kCatalogList);
        std::erase_if(rows, [](RowItem item) { return RowOf(item).track > 0; });
        for (RowItem& item : rows) item = ItemOf({RowOf(item).address, 0, 0});
        return rows;
    }

    // Shows every record of `rows`, or while searching keeps them and shows those the search
    // lets through; open records close.
    void ShowRecords(DialogControls& controls, std::vector<RowItem> rows) {
        controls.ClearItems(kCatalogList);
        if (!Searching()) {
            controls.AddRowItems(kCatalogList, rows);
            return;
        }
        records_ = std::move(rows);
        controls.AddRowItems(kCatalogList, FilteredRows(records_, found_, trackMatches_));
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
            std::vector<RowItem> rows = Searching() ? std::move(records_) : RecordRowsOfList(controls);
            SortByRecords(rows, sorted);
            ShowRecords(controls, std::move(rows));
        }
        // The walk over the track names goes by the rows' order: it starts again.
        searchedUpTo_ = 0;
    }

    // Sorts by a column the catalog has no index of: a walk reads every record for its key.
    void SortByRecords(std::vector<RowItem>& rows, CatalogColumn column) {
        ColumnKeys keys;
        int length = 0;
        if (CatalogSession session;
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            const Bt3Handle handle = session.Handle();
            const char* record = session.Record();
            bt3Select(handle, kDiscKeyIndex);
            for (length = bt3Start(handle, session.Record()); bt3Status(handle) != kBt3AtEnd && length > 0;
                 length = bt3Next(handle, session.Record())) {
                const std::int32_t address = bt3GetCur(handle);
                switch (column) {
                    case CatalogColumn::Category:
                        keys.AddText(address, ReadTextField(record, kCategoryOffset, kCategorySize));
                        break;
                    case CatalogColumn::Codes:
                        keys.AddText(address, ReadTextField(record, kCodesOffset, kCodesSize));
                        break;
                    case CatalogColumn::Tracks:
                        keys.AddNumber(address, static_cast<std::uint32_t>(RecordTrackCount(record)));
                        break;
                    default:  // the playing time, in the seconds it shows
                        keys.AddNumber(address, static_cast<std::uint32_t>(
                                                    std::max<std::int32_t>(ReadDiscKey(record).discLengthMs, 0) / 1000));
                        break;
                }
            }
        }
        keys.Sort(rows);
        if (length < 0) TellWalkStopped(context_.catalogBaseName);
    }

    void Search(DialogControls& controls) {
        std::vector<RowItem> rows = Searching() ? std::move(records_) : RecordRowsOfList(controls);
        records_ = {};
        searchKey_ = SearchKey(controls.Text(kCatalogSearchEdit));
        trackMatches_.clear();
        found_.clear();
        searchedUpTo_ = 0;
        if (Searching()) FindInArtistsAndTitles();
        ShowRecords(controls, std::move(rows));
        if (searchKey_.empty()) {
            controls.KillTimer(kSearchTimer);
        } else {
            controls.SetTimer(kSearchTimer, 0);
        }
    }

    // The records whose artist or title holds the search text, from the two indexes' keys.
    void FindInArtistsAndTitles() {
        struct Walk {
            const std::string& key;
            std::vector<std::int32_t>& found;
        } walk{searchKey_, found_};
        std::int32_t walked = 0;
        if (CatalogSession session;
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            for (const int index : {kArtistIndex, kTitleIndex}) {
                bt3Select(session.Handle(), index);
                walked = bt3WalkKeys(
                    session.Handle(),
                    [](void* context, const char* key, int length, std::int32_t address) {
                        auto& search = *static_cast<Walk*>(context);
                        const std::string_view text(key, strnlen(key, static_cast<std::size_t>(length)));
                        if (TextContains(text, search.key)) search.found.push_back(address);
                        return 0;
                    },
                    &walk);
                if (walked < 0) break;
            }
        }
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        if (walked < 0) TellWalkStopped(context_.catalogBaseName);
    }

    bool FoundByArtistOrTitle(std::int32_t address) const {
        return std::binary_search(found_.begin(), found_.end(), address);
    }

    // One step of the walk that finds the records with a track name holding the search text.
    void SearchTrackNames(DialogControls& controls) {
        CatalogSession session;
        bool found = false;
        const std::size_t end = std::min(records_.size(), searchedUpTo_ + kSearchStep);
        if (!searchKey_.empty() &&
            session.Open(context_.catalogBaseName, CatalogSession::Access::Read)) {
            for (; searchedUpTo_ < end; ++searchedUpTo_) {
                const std::int32_t address = RowOf(records_[searchedUpTo_]).address;
                if (FoundByArtistOrTitle(address)) continue;
                if (!session.Read(address)) break;
                const char* record = session.Record();
                if (!AnyNameContains(ReadTrackNames(record,
                                                    static_cast<std::size_t>(session.Length()),
                                                    static_cast<std::size_t>(RecordTrackCount(record))),
                                     searchKey_)) {
                    continue;
                }
                trackMatches_.insert(address);
                found = true;
            }
        }
        if (searchKey_.empty() || searchedUpTo_ < end || searchedUpTo_ >= records_.size()) {
            controls.KillTimer(kSearchTimer);
        }
        if (found) {
            controls.ClearItems(kCatalogList);
            controls.AddRowItems(kCatalogList, FilteredRows(records_, found_, trackMatches_));
        }
    }

    // The record's columns as the list shows them: each cut to its column.
    RecordRowFields ShownFields(const char* record) const {
        RecordRowFields fields{Artist(record),
                               Title(record),
                               ReadTextField(record, kCategoryOffset, kCategorySize),
                               ReadTextField(record, kCodesOffset, kCodesSize),
                               StoredDateToShown(ReadTextField(record, kPurchaseDateOffset,
                                                               kPurchaseDateSize)),
                               std::to_string(RecordTrackCount(record)),
                               PlayingTime(record)};
        const auto measure = [this](const std::string& text) { return controls_->TextWidth(text); };
        std::string* cut[] = {&fields.artist, &fields.title, &fields.category};
        for (std::size_t column = 0; column < std::size(cut); ++column) {
            FitTextToWidth(measure, *cut[column], columnWidths_[column]);
        }
        return fields;
    }

    // While searching, the kept record row of a deleted record goes too.
    void ForgetRecordRow(std::int32_t address) {
        if (!Searching()) return;
        std::erase_if(records_, [address](RowItem item) { return RowOf(item).address == address; });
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
        const CatalogRow row = RowAt(controls, selected);
        if (row.track == 0) {
            controls.Enable(kCatalogDeleteButton, true);
            controls.Enable(kCatalogEditButton, true);
            controls.Enable(kCatalogPlayButton, false);
            return;
        }
        const bool recorded = (row.digit & kRowRecordings) != 0;
        controls.Enable(kCatalogPlayButton, recorded);
        controls.Enable(kCatalogDeleteButton, recorded);
    }

    void DoubleClick(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) return;
        const CatalogRow row = RowAt(controls, selected);
        if (row.track > 0) {
            if ((row.digit & kRowRecordings) != 0) PlaySelected(controls);
        } else if ((row.digit & kRowOpen) != 0) {
            CloseRecordRow(controls, selected);
        } else {
            OpenRecordRow(controls, selected);
        }
    }

    void OpenRecordRow(DialogControls& controls, int index) {
        const std::int32_t address = RowAt(controls, index).address;
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Read) ||
            !session.Read(address))
            return;
        const char* record = session.Record();
        Keep(address, record, session.Length());
        controls.SetRowItem(kCatalogList, index, ItemOf({address, 0, kRowOpen}));
        const std::int16_t count = RecordTrackCount(record);
        for (int track = 1; track <= count; ++track) {
            const int digit = HasWaveFile(record, track) ? kRowTrack | kRowRecordings : kRowTrack;
            controls.InsertRowItem(kCatalogList, index + track, ItemOf({address, track, digit}));
        }
        controls.SetSelection(kCatalogList, index);
    }

    // Removes the track rows below `index` (at most 99, up to the first row that is not one).
    void RemoveTrackRows(DialogControls& controls, int index) {
        for (int removed = 0;
             removed < kMaxTrackRows && index + 1 < controls.ItemCount(kCatalogList) &&
             RowAt(controls, index + 1).track > 0;
             ++removed) {
            controls.DeleteItem(kCatalogList, index + 1);
        }
    }

    void CloseRecordRow(DialogControls& controls, int index) {
        controls.SetRowItem(kCatalogList, index, ItemOf({RowAt(controls, index).address, 0, 0}));
        RemoveTrackRows(controls, index);
        controls.SetSelection(kCatalogList, index);
    }

    void PlaySelected(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0 || !controls.Enabled(kCatalogPlayButton)) return;
        const CatalogRow row = RowAt(controls, selected);
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Read) ||
            !session.Read(row.address)) {
            return;
        }
        context_.sound.Stop();
        // A waveFolder of any other form than recording gives names no file: nothing plays.
        const auto file = WaveFile(session.Record(), row.track);
        if (!file) return;
        if (!context_.sound.Play(*file)) {
            SoundEnded(controls);
            ShowError(FormatText(LoadString(kCannotPlayWaveFileString), file->string().c_str()),
                      MB_ICONSTOP);
            return;
        }
        controls.SetText(kCatalogPlayingText, FormatText(LoadString(kPlayingTrackString), row.track));
        controls.Enable(kCatalogStopButton, true);
        controls.SetTimer(kSoundTimer, kSoundWatchMs);
    }

    void DeleteSelected(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) return;
        const CatalogRow row = RowAt(controls, selected);
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Change) ||
            !session.Read(row.address))
            return;
        if (row.track == 0) {
            DeleteRecord(controls, session, selected);
        } else if (row.digit == (kRowTrack | kRowRecordings)) {
            DeleteWaveFile(controls, session, selected);
        }
    }

    void DeleteWaveFile(DialogControls& controls, CatalogSession& session, int index) {
        if (ShowMessageBox(MessageOwner::Focus, LoadString(kDeleteWaveFileQuestionString),
                           LoadString(kProgramCaptionString),
                           MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
        char* record = session.Record();
        const CatalogRow row = RowAt(controls, index);
        const auto file = WaveFile(record, row.track);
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
        controls.SetRowItem(kCatalogList, index, ItemOf({row.address, row.track, kRowTrack}));
        for (int n = 0; n <= kMaxTrackRows; ++n) {
            if (HasWaveFile(record, n + 1)) return;
        }
        // The last recording is gone: the record no longer has any (its folder stays), and its
        // row, still open, turns black.
        WriteTextField(record, kWaveFolderOffset, kWaveFolderSize, "");
        if (session.Rewrite()) Tell(record, StoredRecordChange::Rewritten);
        Keep(row.address, record, session.Length());
    }

    void DeleteRecord(DialogControls& controls, CatalogSession& session, int index) {
        const std::int32_t address = RowAt(controls, index).address;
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
        RemoveTrackRows(controls, index);
        controls.DeleteItem(kCatalogList, index);
        ForgetRecordRow(address);
        cache_.Forget(address);
    }

    void EditSelected(DialogControls& controls) {
        const int selected = controls.Selection(kCatalogList);
        if (selected < 0) return;
        const CatalogRow row = RowAt(controls, selected);
        CatalogSession session;
        if (!session.Open(context_.catalogBaseName, CatalogSession::Access::Change) ||
            !session.Read(row.address))
            return;
        char* record = session.Record();
        if (row.track > 0) {
            EditTrackNameOf(session, row.track - 1);
        } else if (context_.runRecordEditor) {
            context_.runRecordEditor(
                EditRecord(record, context_.settings, context_.selectCodes, context_.editExtras));
        }
        // The row shows what the editor left, even when the rewrite below is refused; it keeps
        // its place when its sort key changed.
        Keep(row.address, record, session.Length());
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
    // names back into it.
    void EditTrackNameOf(CatalogSession& session, int index) {
        char* record = session.Record();
        std::vector<std::string> names =
            ReadTrackNames(record, static_cast<std::size_t>(session.Length()),
                           static_cast<std::size_t>(RecordTrackCount(record)));
        if (index >= static_cast<int>(names.size())) return;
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
            return;
        }
        session.SetLength(static_cast<int>(length));
    }

    static constexpr std::int32_t kNoRow = -2;

    CatalogViewContext context_;
    DialogControls* controls_ = nullptr;  // the dialog's, for its life
    std::int32_t coverShown_ = kNoRow;    // the address whose cover is shown, -1 for none
    std::optional<std::pair<DiscKey, StoredRecordChange>> changed_;
    std::filesystem::path sounds_;
    CatalogRowLayout layout_;
    std::vector<int> columnWidths_;  // pixels a column's text may take
    RowTextCache cache_{kKeptRecords};
    bool fetching_ = false;       // the texts of rows are being read
    bool fetchRefused_ = false;   // the catalog could not be opened for them
    bool textsChanged_ = false;   // rows need drawing again once the action is over
    bool damageTold_ = false;     // a record that could not be read has been told
    // While searching, every record's row in the order sorted by; the list shows those the
    // search lets through. Empty otherwise: the list holds them all.
    std::vector<RowItem> records_;
    std::string searchKey_;
    std::vector<std::int32_t> found_;               // addresses: artist or title holds the key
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
