#include "catalog/transfer/catalog_import.h"

#include <cstring>
#include <utility>
#include <vector>

#include "catalog/extra/extra_messages.h"
#include "catalog/extra/extra_transfer.h"
#include "catalog/record/catalog_record.h"
#include "catalog/record/category_listing.h"
#include "catalog/record/old_record.h"
#include "catalog/record/record_buffer.h"
#include "catalog/record/record_messages.h"
#include "catalog/record/shown_date.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/transfer/catalog_files.h"
#include "catalog/transfer/catalog_names.h"
#include "catalog/transfer/insert_catalog_dialog.h"
#include "catalog/transfer/transfer_messages.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kImportSummaryString = 357;
constexpr int kImportStoppedString = 358;

// The two catalogs of one import, open, with a buffer each.
struct ImportFiles {
    Bt3Handle target;
    Bt3Handle source;
    char* targetBuffer;
    char* sourceBuffer;
};

// What one file's import did, for its closing summary.
struct ImportCount {
    long added = 0;
    long overwritten = 0;
    long skipped = 0;
    long unreadable = 0;
    std::string stoppedBy;  // the library's error where the walk could go no further
    std::vector<DiscKey> taken;  // the discs whose records were written, for their extras
};

int AskAbout(const char* question, const char* record, unsigned buttons) {
    return ShowMessageBox(
        MessageOwner::MainWindow,
        FormatText(question, ReadTextField(record, kArtistOffset, kArtistSize).c_str(),
                   ReadTextField(record, kTitleOffset, kTitleSize).c_str()),
        LoadString(kImportCatalogTitleString), buttons | MB_ICONQUESTION);
}

class RecordImport {
public:
    RecordImport(CatalogTransferContext& context, const ImportFiles& files, int mode)
        : context_(context),
          files_(files),
          mode_(mode),
          today_(ShownDateToStored(TodayAsShownDate())),
          converted_(kRecordBufferSize) {}

    // Walks the source in disc-key order, past records it cannot read where the walk can go on.
    ImportCount Run() {
        int16_t length = bt3Start(files_.source, files_.sourceBuffer);
        int32_t failedAt = -1;
        while (length != 0) {
            if (length > 0) {
                failedAt = -1;
                if (!Take(static_cast<size_t>(length))) break;
            } else {
                ++count_.unreadable;
                // Standing where the last failure stood, the index itself is damaged there.
                const int32_t at = bt3GetCur(files_.source);
                if (at == 0 || at == failedAt) {
                    count_.stoppedBy = bt3ErrText();
                    break;
                }
                failedAt = at;
            }
            length = bt3Next(files_.source, files_.sourceBuffer);
            if (bt3Status(files_.source) == kBt3AtEnd) break;
        }
        return count_;
    }

private:
    // One record read from the source: converted from the old format, checked, added. False
    // when the user cancelled.
    bool Take(size_t length) {
        char* record = files_.sourceBuffer;
        if (ReadFormatVersion(record) == kOldRecordFormatVersion) {
            length = ConvertOldRecord(record, length, today_, converted_.data(), converted_.size());
            if (length > 0) std::memcpy(record, converted_.data(), length);
        }
        if (length == 0 || ReadFormatVersion(record) != kRecordFormatVersion ||
            !RecordLayoutIsSound(record, length)) {
            ++count_.unreadable;
            return true;
        }
        if (mode_ == kInsertSelected) {
            const int answer = AskAbout(LoadString(kAddQuestionString), record, MB_YESNOCANCEL);
            if (answer == IDCANCEL) return false;
            if (answer != IDYES) {
                ++count_.skipped;
                return true;
            }
        }
        const auto size = static_cast<int16_t>(length);
        const int16_t added = bt3VlAdd(files_.target, record, size);
        if (added == 0) return Overwrite(size);
        if (added < 0) {
            context_.tell(CatalogErrorMessage());
            ++count_.skipped;
            return true;
        }
        ++count_.added;
        count_.taken.push_back(ReadDiscKey(record));
        ListCategoryOf(record);
        return true;
    }

    // The disc is in the catalog already: its record takes the imported bytes but keeps its
    // own serial number, which the look-up puts in front of the buffer.
    bool Overwrite(int16_t length) {
        const int answer = overwriteAll_ != 0 ? overwriteAll_
                                              : AskAbout(LoadString(kOverwriteQuestionString),
                                                         files_.sourceBuffer, MB_YESNOCANCEL_TOALL);
        if (answer == IDCANCEL) return false;
        if (answer == IDYESTOALL || answer == IDNOTOALL) overwriteAll_ = answer;
        if (answer != IDYES && answer != IDYESTOALL) {
            ++count_.skipped;
            return true;
        }
        const auto size = static_cast<size_t>(length);
        std::memcpy(files_.targetBuffer, files_.sourceBuffer, size);
        bt3Select(files_.target, kDiscKeyIndex);
        if (bt3Find(files_.target, files_.targetBuffer) <= 0) {
            context_.tell(CatalogErrorMessage());
            ++count_.skipped;
            return true;
        }
        std::memcpy(files_.targetBuffer, files_.sourceBuffer, size);
        if (bt3VlWrite(files_.target, files_.targetBuffer, length) < 0) {
            context_.tell(CatalogErrorMessage());
            ++count_.skipped;
            return true;
        }
        ++count_.overwritten;
        count_.taken.push_back(ReadDiscKey(files_.sourceBuffer));
        ListCategoryOf(files_.sourceBuffer);
        return true;
    }

    // An imported record's category joins the list while a slot is free.
    void ListCategoryOf(const char* record) {
        const std::string category = ReadTextField(record, kCategoryOffset, kCategorySize);
        if (!category.empty()) {
            ListCategory(context_.record.settings, context_.record.fields, category);
        }
    }

    CatalogTransferContext& context_;
    const ImportFiles& files_;
    const int mode_;
    const std::string today_;  // the purchase date of records converted from the old format
    std::vector<char> converted_;
    int overwriteAll_ = 0;  // IDYESTOALL or IDNOTOALL once given
    ImportCount count_;
};

void ShowSummary(const std::string& baseName, const ImportCount& count) {
    std::string text = FormatText(LoadString(kImportSummaryString), baseName.c_str(), count.added,
                                  count.overwritten, count.skipped, count.unreadable);
    if (!count.stoppedBy.empty()) {
        text += FormatText(LoadString(kImportStoppedString), count.stoppedBy.c_str());
    }
    ShowMessageBox(MessageOwner::MainWindow, text, LoadString(kImportCatalogTitleString),
                   MB_OK | MB_ICONINFORMATION);
}

// Adds the discs whose records were written to `taken`.
Result ImportOpenCatalogs(CatalogTransferContext& context, Bt3Handle target, Bt3Handle source,
                          const std::string& baseName, std::vector<DiscKey>& taken) {
    const RecordBuffer targetBuffer = TakeRecordBuffer(target);
    const RecordBuffer sourceBuffer = TakeRecordBuffer(source);
    if (!targetBuffer || !sourceBuffer) {
        return Message{kNotEnoughMemoryString, {}, kErrorCaptionString, 0};
    }
    const int mode = context.runInsertDialog(FormatText(
        LoadString(kCatalogContainsString), baseName.c_str(), static_cast<long>(bt3Count(source))));
    if (mode == kInsertCancelled) return {};
    // Committed a thousand records at a time and at the close, not each on its own.
    bt3GroupCommits(target);
    const ImportFiles files{target, source, targetBuffer.get(), sourceBuffer.get()};
    bt3Select(source, kDiscKeyIndex);
    ImportCount count = RecordImport(context, files, mode).Run();
    // The last group is in the files before the user hears what the import did.
    if (bt3Commit(target) != 0 && count.stoppedBy.empty()) count.stoppedBy = bt3ErrText();
    ShowSummary(baseName, count);
    taken = std::move(count.taken);
    return {};
}

}  // namespace

Result ImportCatalogFile(CatalogTransferContext& context, const std::string& path) {
    const std::string baseName = BaseNameOfChosenFile(path);
    if (SameCatalogFiles(baseName, context.catalogBaseName)) {
        return Message{
            kImportIntoItselfString, {context.catalogBaseName}, kImportCatalogTitleString};
    }
    CatalogStorage target;
    // OpenCatalog tells its failure itself, with the choice to retry.
    if (OpenCatalog(target, context.catalogBaseName) != 0) return {};
    const int mode = CatalogIsReadOnly(baseName) ? kCatalogReadOnlyMode : kCatalogOpenMode;
    std::vector<DiscKey> taken;
    Result result;
    if (const Bt3Handle source = bt3Open(baseName.c_str(), mode)) {
        result = ImportOpenCatalogs(context, target.catalogHandle, source, baseName, taken);
        if (bt3Close(source) != 0) result.Append(CatalogErrorMessage());
    } else {
        result = CatalogErrorMessage();
    }
    result.Append(TryCloseCatalog(target));
    const std::string failure = CarryDiscExtras(baseName, context.catalogBaseName, taken);
    if (!failure.empty()) {
        result.Append(Message{kExtrasNotImportedString, {failure}, kImportCatalogTitleString});
    }
    return result;
}

}  // namespace tunedex
