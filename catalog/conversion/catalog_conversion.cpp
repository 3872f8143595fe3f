#include "catalog/conversion/catalog_conversion.h"

#include <algorithm>
#include <cstring>

#include "catalog/record/old_record.h"
#include "catalog/record/record_buffer.h"
#include "catalog/record/record_messages.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/storage/catalog_swap.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNotConvertedString = 900;    // "...could not be converted...:\n%s"
constexpr int kReadOnlyString = 901;        // "the catalog can only be read"
constexpr int kRecordsMissingString = 902;  // "only %ld of its %ld records could be read"

Message NotConverted(const std::string& baseName, const std::string& reason) {
    return Message{
        kNotConvertedString, {baseName, reason}, kErrorCaptionString, MB_ICONINFORMATION};
}

constexpr int kRecordTooLongString = 355;
constexpr int kRecordNotWrittenString = 356;

// "artist : title" of a record as read, however its texts end.
std::string RecordName(const char* record) {
    return ReadTextField(record, kArtistOffset, kArtistSize) + " : " +
           ReadTextField(record, kTitleOffset, kTitleSize);
}

// The open old catalog and the new one being written, with a buffer each.
struct ConversionFiles {
    Bt3Handle old = nullptr;
    Bt3Handle converted = nullptr;
    RecordBuffer oldBuffer;
    RecordBuffer newBuffer;
};

// Closes both catalogs; the reason why the new one cannot be trusted, or empty.
std::string CloseBoth(ConversionFiles& files) {
    std::string reason;
    if (files.converted && bt3Close(files.converted) != 0) reason = bt3ErrText();
    if (files.old) bt3Close(files.old);  // read only: nothing of it can be lost
    files.converted = files.old = nullptr;
    return reason;
}

// Opens both catalogs and takes the buffers; the reason when that fails.
std::string OpenBoth(ConversionFiles& files, const std::string& baseName,
                     const std::string& tempBaseName) {
    files.old = bt3Open(baseName.c_str(), kCatalogReadOnlyMode);
    if (!files.old) return bt3ErrText();
    if (bt3VlCreate(tempBaseName.c_str(), CatalogKeyTable, kCatalogMinRecordLength,
                    kCatalogMaxRecordLength, kCatalogGranule) != 0) {
        return bt3ErrText();
    }
    files.converted = bt3Open(tempBaseName.c_str(), kCatalogOpenMode);
    if (!files.converted) return bt3ErrText();
    // Committed a thousand records at a time and at the close, not each on its own.
    bt3GroupCommits(files.converted);
    files.oldBuffer = TakeRecordBuffer(files.old);
    files.newBuffer = TakeRecordBuffer(files.converted);
    if (!files.oldBuffer || !files.newBuffer) return LoadString(kNotEnoughMemoryString);
    return {};
}

// Writes every record of the old catalog into the new one; the reason when one is lost.
std::string ConvertRecords(ConversionFiles& files, const std::string& today,
                           ProgressMeter* progress) {
    const int32_t total = bt3Count(files.old);
    int32_t done = 0;
    char* old = files.oldBuffer.get();
    char* converted = files.newBuffer.get();
    for (int16_t length = bt3Start(files.old, old); length != 0;) {
        if (length < 0) return bt3ErrText();
        const auto oldLength = static_cast<size_t>(length);
        size_t newLength = oldLength;
        if (ReadFormatVersion(old) == kOldRecordFormatVersion) {
            newLength = ConvertOldRecord(old, oldLength, today, converted, kRecordBufferSize);
        } else {
            std::memcpy(converted, old, oldLength);
        }
        if (newLength == 0) {
            return FormatText(LoadString(kRecordTooLongString), RecordName(old).c_str(),
                              ConvertedLength(oldLength), kRecordBufferSize);
        }
        if (bt3VlAdd(files.converted, converted, static_cast<int>(newLength)) <= 0) {
            return FormatText(LoadString(kRecordNotWrittenString), RecordName(old).c_str(),
                              bt3ErrText());
        }
        done = std::min(done + 1, total);
        if (progress) progress->Advance(done, total);
        length = bt3Next(files.old, old);
        if (bt3Status(files.old) == kBt3AtEnd) break;
    }
    if (bt3Count(files.converted) != total) {
        return FormatText(LoadString(kRecordsMissingString),
                          static_cast<long>(bt3Count(files.converted)), static_cast<long>(total));
    }
    return {};
}

}  // namespace

Result CheckCatalogVersion(ConversionContext& context) {
    // Read only: a catalog that needs nothing, or whose conversion fails, keeps every byte.
    const Bt3Handle handle = bt3Open(context.catalogBaseName.c_str(), kCatalogReadOnlyMode);
    if (!handle) return CatalogErrorMessage();
    const RecordBuffer buffer = TakeRecordBuffer(handle);
    if (!buffer) {
        bt3Close(handle);
        return Message{kNotEnoughMemoryString, {}, kErrorCaptionString, 0};
    }
    bt3Select(handle, kDiscKeyIndex);
    const int16_t length = bt3Start(handle, buffer.get());
    bt3Close(handle);
    if (length > 0 && ReadFormatVersion(buffer.get()) == kOldRecordFormatVersion) {
        return ConvertCatalog(context);
    }
    return {};
}

Result ConvertCatalog(ConversionContext& context) {
    const std::string& baseName = context.catalogBaseName;
    if (CatalogIsReadOnly(baseName)) return NotConverted(baseName, LoadString(kReadOnlyString));
    context.progress = context.openProgress ? context.openProgress() : nullptr;
    const std::string tempBaseName = ConversionTempBaseName(baseName);
    bt3Unlink(tempBaseName.c_str());  // what an interrupted run left
    ConversionFiles files;
    std::string reason = OpenBoth(files, baseName, tempBaseName);
    if (reason.empty()) reason = ConvertRecords(files, context.today, context.progress.get());
    files.oldBuffer.reset();
    files.newBuffer.reset();
    if (std::string closing = CloseBoth(files); reason.empty()) reason = closing;
    if (reason.empty()) {
        reason = SwapCatalogFiles(SwapKind::kConversion, baseName);
    }
    bt3Unlink(tempBaseName.c_str());
    if (reason.empty()) {
        context.progress.reset();
        return {};
    }
    return NotConverted(baseName, reason);
}

}  // namespace tunedex
