#include "catalog/record/current_disc_actions.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "catalog/record/category_listing.h"
#include "catalog/record/record_messages.h"
#include "catalog/record/shown_date.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

static_assert(kMaxSavedRecordLength == kCatalogMaxRecordLength,
              "a save writes no record longer than the catalog's maximum");

void ShowError(const std::string& text, unsigned icon) {
    ShowMessageBox(MessageOwner::MainWindow, text, LoadString(kErrorCaptionString), MB_OK | icon);
}

// The tracks of the disc in the drive that a record holds names for.
size_t NamedTrackCount(const DiscKey& key) {
    return static_cast<size_t>(
        std::clamp<int>(key.trackCount, 0, static_cast<int>(kMaxRecordTracks)));
}

std::span<const std::string> TrackNamesOfDisc(const CurrentDisc& disc, const DiscKey& key) {
    return std::span<const std::string>(disc.trackNames.data(), NamedTrackCount(key));
}

// What looking the key in currentRecordBuffer up gave: bt3Find's result (the record's length
// when found, the record then being in the buffer; 0 when the disc has no record or the catalog
// could not be opened; -1 on error) and the library's error text for an error.
struct FindOutcome {
    int16_t found = 0;
    std::string errorText;
};

FindOutcome FindCurrentRecord(RecordContext& context) {
    char* buffer = context.disc.currentRecordBuffer.get();
    if (!buffer) return {};
    CatalogStorage storage;
    if (OpenCatalogToRead(storage, context.catalogBaseName) != 0) return {};
    bt3Select(storage.catalogHandle, kDiscKeyIndex);
    FindOutcome outcome{bt3Find(storage.catalogHandle, buffer), ""};
    // Taken before the close can replace the library's last error.
    if (outcome.found < 0) outcome.errorText = bt3ErrText();
    CloseCatalog(storage);
    return outcome;
}

// The length of the found record when it can be shown; 0 when there is none, or after the user
// has been told why it cannot be (a look-up error, a record of another format).
size_t ShowableRecordLength(const FindOutcome& outcome, const char* record) {
    if (outcome.found < 0) {
        ShowError(outcome.errorText, MB_ICONINFORMATION);
        return 0;
    }
    if (outcome.found > 0 && ReadFormatVersion(record) != kRecordFormatVersion) {
        ShowError(LoadString(kUnsupportedVersionString), MB_ICONSTOP);
        return 0;
    }
    return std::min(static_cast<size_t>(outcome.found), kRecordBufferSize);
}

void ShowDiscWithoutRecord(RecordContext& context) {
    CurrentDisc& disc = context.disc;
    RecordFieldsView& fields = context.fields;
    disc.artist.clear();
    disc.title.clear();
    disc.codes.clear();
    disc.waveFolder.clear();
    for (std::string& name : disc.trackNames) name.clear();
    fields.SetFieldText(kArtistField, disc.artist);
    fields.SetFieldText(kTitleField, disc.title);
    fields.SetFieldText(kCodesField, disc.codes);
    disc.category.clear();
    fields.ShowCategory(disc.category);
    disc.shownDate = TodayAsShownDate();
    fields.SetFieldText(kPurchaseDateField, disc.shownDate);
    fields.ShowTrackRows();
}

void ShowFoundRecord(RecordContext& context, size_t length) {
    CurrentDisc& disc = context.disc;
    RecordFieldsView& fields = context.fields;
    char* record = disc.currentRecordBuffer.get();
    // A record that ends inside the fixed part (another writer's) has empty fields there, not
    // what the buffer held from the disc before; the disc key stays the drive's.
    const size_t kept = std::max(length, kDiscKeyOffset + kDiscKeySize);
    if (kept < kTrackNamesOffset) std::memset(record + kept, 0, kTrackNamesOffset - kept);
    disc.artist = ReadTextField(record, kArtistOffset, kArtistSize);
    disc.title = ReadTextField(record, kTitleOffset, kTitleSize);
    disc.waveFolder = ReadTextField(record, kWaveFolderOffset, kWaveFolderSize);
    disc.codes = ReadTextField(record, kCodesOffset, kCodesSize);
    fields.SetFieldText(kArtistField, disc.artist);
    fields.SetFieldText(kTitleField, disc.title);
    fields.SetFieldText(kCodesField, disc.codes);
    disc.category = ReadTextField(record, kCategoryOffset, kCategorySize);
    EnsureCategoryListed(context.settings, fields, disc.category);
    disc.shownDate =
        StoredDateToShown(ReadTextField(record, kPurchaseDateOffset, kPurchaseDateSize));
    fields.SetFieldText(kPurchaseDateField, disc.shownDate);
    for (std::string& name : disc.trackNames) name.clear();
    const std::vector<std::string> names =
        ReadTrackNames(record, length, NamedTrackCount(ReadDiscKey(record)));
    std::copy(names.begin(), names.end(), disc.trackNames.begin());
    fields.ShowTrackRows();
}

// Fills `record` with the current disc and adds or rewrites it in the open catalog. False after
// the library's error has been shown.
bool WriteCurrentRecord(RecordContext& context, Bt3Handle handle, char* record,
                        const DiscKey& key) {
    CurrentDisc& disc = context.disc;
    std::memset(record, 0, kTrackNamesOffset);
    WriteFormatVersion(record, kRecordFormatVersion);
    WriteDiscKey(record, key);
    bt3Select(handle, kDiscKeyIndex);
    const int16_t found = bt3Find(handle, record);
    if (found < 0) {
        ShowError(bt3ErrText(), MB_ICONINFORMATION);
        return false;
    }
    if (found == 0 && context.addingRecord) context.addingRecord(key);
    // A stored record of another version is replaced as a whole by this layout.
    WriteFormatVersion(record, kRecordFormatVersion);
    WriteTextField(record, kArtistOffset, kArtistSize, disc.artist);
    WriteTextField(record, kTitleOffset, kTitleSize, disc.title);
    WriteTextField(record, kCategoryOffset, kCategorySize, disc.category);
    WriteTextField(record, kWaveFolderOffset, kWaveFolderSize, disc.waveFolder);
    WriteTextField(record, kCodesOffset, kCodesSize, disc.codes);
    WriteTextField(record, kPurchaseDateOffset, kPurchaseDateSize,
                   ShownDateToStored(disc.shownDate));
    const auto length = static_cast<int>(
        WriteTrackNames(record, kMaxSavedRecordLength, TrackNamesOfDisc(disc, key)));
    const int16_t written =
        found > 0 ? bt3VlWrite(handle, record, length) : bt3VlAdd(handle, record, length);
    if (written <= 0) {
        ShowError(bt3ErrText(), MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Puts the shown date in its one form before a save: a field left blank takes today's date, a
// date typed another way (3/7/1995) is written out. False, after telling the user, for a date
// that cannot be read; the field keeps it for the user to mend.
bool TakeShownDate(RecordContext& context) {
    CurrentDisc& disc = context.disc;
    std::string shown = TodayAsShownDate();
    if (!IsBlankDate(disc.shownDate)) {
        const std::optional<std::string> stored = ReadTypedDate(disc.shownDate);
        if (!stored) {
            ShowUnreadableDate(MessageOwner::MainWindow, disc.shownDate);
            return false;
        }
        shown = StoredDateToShown(*stored);
    }
    if (shown != disc.shownDate) {
        disc.shownDate = shown;
        context.fields.SetFieldText(kPurchaseDateField, shown);
    }
    return true;
}

// Opens the catalog with a record buffer, runs `work` on them and closes the catalog again.
// False when any of it failed (already shown); a close that failed may not have written
// everything.
template <typename Work>
bool WithOpenCatalog(const std::string& catalogBaseName, Work work) {
    CatalogStorage storage;
    if (OpenCatalog(storage, catalogBaseName) != 0) return false;
    bool done = false;
    if (RecordBuffer buffer = TakeRecordBuffer(storage.catalogHandle)) {
        done = work(storage.catalogHandle, buffer.get());
    } else {
        ShowError(LoadString(kNotEnoughMemoryString), 0);
    }
    CloseCatalog(storage);
    return done && !storage.catalogIsOpen;
}

}  // namespace

std::string CatalogFileName(const std::string& catalogBaseName) {
    const size_t slash = catalogBaseName.find_last_of('/');
    return slash == std::string::npos ? catalogBaseName : catalogBaseName.substr(slash + 1);
}

std::string CatalogCaption(const std::string& catalogBaseName) {
    return FormatText("%s - %s", LoadString(kProgramCaptionString),
                      CatalogFileName(catalogBaseName).c_str());
}

bool LookUpCurrentDisc(RecordContext& context) {
    const FindOutcome outcome = FindCurrentRecord(context);
    // The caption names the catalog before any message about its record comes up.
    context.fields.SetCaptions(CatalogCaption(context.catalogBaseName));
    const size_t length = ShowableRecordLength(outcome, context.disc.currentRecordBuffer.get());
    if (length > 0) {
        ShowFoundRecord(context, length);
    } else {
        ShowDiscWithoutRecord(context);
    }
    return length > 0;
}

bool HasSomethingToSave(const CurrentDisc& disc) {
    return !disc.artist.empty() && CurrentDiscKey(disc).trackCount > 0;
}

namespace {

// What a save came to: a date that cannot be read is refused, told as the user's to mend;
// anything else that stops the save fails it.
enum class SaveOutcome { Saved, Refused, Failed };

SaveOutcome SaveRecord(RecordContext& context) {
    CurrentDisc& disc = context.disc;
    if (!HasSomethingToSave(disc)) return SaveOutcome::Saved;
    const DiscKey key = CurrentDiscKey(disc);
    const size_t length = RecordLength(TrackNamesOfDisc(disc, key));
    if (length > kMaxSavedRecordLength) {
        ShowError(FormatText(LoadString(kTrackNamesTooLongString), length - kMaxSavedRecordLength),
                  0);
        return SaveOutcome::Failed;
    }
    if (!TakeShownDate(context)) return SaveOutcome::Refused;
    const bool saved =
        WithOpenCatalog(context.catalogBaseName, [&context, &key](Bt3Handle handle, char* record) {
            return WriteCurrentRecord(context, handle, record, key);
        });
    if (!saved) return SaveOutcome::Failed;
    disc.recordModified = false;
    return SaveOutcome::Saved;
}

}  // namespace

int SaveCurrentRecord(RecordContext& context) {
    return SaveRecord(context) == SaveOutcome::Saved ? 0 : -1;
}

int SaveCurrentRecordCommand(RecordContext& context) {
    const SaveOutcome outcome = SaveRecord(context);
    if (outcome == SaveOutcome::Failed) {
        ShowError(FormatText(LoadString(kCannotWriteFileString), context.catalogBaseName.c_str()),
                  0);
    }
    return outcome == SaveOutcome::Saved ? 0 : -1;
}

namespace {

// A save that failed keeps what was typed unless the user lets it go; without this a catalog
// that cannot be written (read-only, damaged) would keep the program from ever closing.
int SaveOrLetGo(RecordContext& context, AfterFailedSave afterFailure) {
    if (SaveCurrentRecord(context) == 0 || !context.disc.recordModified) return 0;
    if (afterFailure == AfterFailedSave::Lost) return -1;
    const int answer = ShowMessageBox(
        MessageOwner::MainWindow, LoadString(kDiscardUnsavedQuestionString),
        LoadString(kWarningCaptionString), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer != IDYES) return -1;
    context.disc.recordModified = false;
    return 0;
}

}  // namespace

int OfferToSaveChanges(RecordContext& context, AfterFailedSave afterFailure) {
    if (context.settings.AutoSave) return SaveOrLetGo(context, afterFailure);
    if (!context.disc.recordModified) return 0;
    const int answer = ShowMessageBox(
        MessageOwner::MainWindow,
        FormatText(LoadString(kSaveChangesQuestionString), context.catalogBaseName.c_str()),
        LoadString(kProgramCaptionString), MB_YESNOCANCEL | MB_ICONQUESTION);
    switch (answer) {
        case IDYES: return SaveOrLetGo(context, afterFailure);
        case IDNO: context.disc.recordModified = false; return 0;
        default: return -1;
    }
}

int SaveWithoutAsking(RecordContext& context) {
    if (!context.settings.AutoSave && !context.disc.recordModified) return 0;
    const MessagesToStandardError unattended;
    return SaveCurrentRecord(context);
}

int StoreWaveFolder(RecordContext& context) {
    CurrentDisc& disc = context.disc;
    if (!HasSomethingToSave(disc)) return 0;
    bool stored = false;  // a record of this layout took the field
    const auto store = [&disc, &stored](Bt3Handle handle, char* record) {
        std::memset(record, 0, kTrackNamesOffset);
        WriteDiscKey(record, CurrentDiscKey(disc));
        bt3Select(handle, kDiscKeyIndex);
        const int16_t found = bt3Find(handle, record);
        if (found < 0) {
            ShowError(bt3ErrText(), MB_ICONINFORMATION);
            return false;
        }
        // No record, or one the whole save has to replace (another format, a cut fixed part).
        if (static_cast<size_t>(found) < kWaveFolderOffset + kWaveFolderSize ||
            ReadFormatVersion(record) != kRecordFormatVersion) {
            return true;
        }
        WriteTextField(record, kWaveFolderOffset, kWaveFolderSize, disc.waveFolder);
        if (bt3VlWrite(handle, record, found) <= 0) {
            ShowError(bt3ErrText(), MB_ICONINFORMATION);
            return false;
        }
        stored = true;
        return true;
    };
    if (!WithOpenCatalog(context.catalogBaseName, store)) return -1;
    return stored ? 0 : SaveCurrentRecord(context);
}

bool ShowStoredRecord(RecordContext& context, StoredRecordChange change) {
    const FindOutcome outcome = FindCurrentRecord(context);
    if (outcome.found < 0) {
        // The fields keep what they show: nothing is known of the record.
        ShowError(outcome.errorText, MB_ICONINFORMATION);
        return false;
    }
    if (outcome.found == 0 && change != StoredRecordChange::Deleted) return false;
    const size_t length = ShowableRecordLength(outcome, context.disc.currentRecordBuffer.get());
    if (length > 0) {
        ShowFoundRecord(context, length);
    } else {
        ShowDiscWithoutRecord(context);
    }
    context.disc.recordModified = false;
    return length > 0;
}

}  // namespace tunedex
