#include "catalog/storage/catalog_rewrite.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "catalog/storage/catalog_storage.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;
constexpr int kNotEnoughMemory = 12;
// A record buffer as large as the longest record the store admits (largest slot less its
// length word and serial number), so what other programs stored is read whole.
constexpr int kWalkBufferSize = 5050;

constexpr int kRewriteFailedText = 730;  // "... the record '%s' could not be changed. ..."
constexpr int kReadFailedText = 731;     // "... the record after '%s' could not be read. ..."
constexpr int kFirstRecordName = 732;    // "(the first record)"

struct BufferRelease {
    void operator()(char* buffer) const { bt3FreeBuff(buffer); }
};

// A record as the user knows it: "artist - title", both taken from their key fields.
std::string RecordName(const char* record, int length) {
    const auto field = [&](const Bt3KeyPart& part) {
        if (length <= part.offset) return std::string();
        const auto size = static_cast<size_t>(std::min<int>(part.length, length - part.offset));
        const char* start = record + part.offset;
        return std::string(start, strnlen(start, size));
    };
    return field(CatalogKeyTable[kArtistIndex]) + " - " + field(CatalogKeyTable[kTitleIndex]);
}

void TellStopped(int format, int64_t changed, const std::string& name, const std::string& error) {
    ShowMessageBox(MessageOwner::MainWindow,
                   FormatText(LoadString(format), static_cast<long long>(changed), name.c_str(),
                              error.c_str()),
                   LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
}

// The rewrites are committed in groups of kRewriteGroup; a group that cannot be committed is
// lost whole, so what the user is told counts the groups committed before it.
constexpr int64_t kRewriteGroup = 1000;

CatalogRewriteResult Walk(Bt3Handle handle, char* buffer, int index, const RecordRewrite& rewrite,
                          ProgressMeter* progress) {
    CatalogRewriteResult result{CatalogRewriteResult::Outcome::Completed, 0};
    const int64_t total = bt3Count(handle);
    bt3GroupCommits(handle);
    bt3Select(handle, index);
    int64_t count = 0, committed = 0;
    std::string lastName = LoadString(kFirstRecordName);
    std::string firstOfGroup;  // the first record changed since the last commit
    // Commits what the walk changed; false, with `result` told what stayed, when it was lost.
    auto commit = [&] {
        if (bt3Commit(handle) == 0) {
            committed = result.changed;
            return true;
        }
        result.changed = committed;
        return false;
    };
    auto stop = [&](int format, const std::string& name) {
        const std::string error = bt3ErrText();
        result.outcome = CatalogRewriteResult::Outcome::Stopped;
        const bool groupLost = !commit();
        TellStopped(groupLost ? kRewriteFailedText : format, result.changed,
                    groupLost && !firstOfGroup.empty() ? firstOfGroup : name, error);
        return result;
    };
    int length = bt3Start(handle, buffer);
    while (length > 0 && bt3Status(handle) != -1) {
        ++count;
        if (rewrite(buffer, length)) {
            if (bt3VlWrite(handle, buffer, length) != length) {
                return stop(kRewriteFailedText, RecordName(buffer, length));
            }
            if (result.changed++ == committed) firstOfGroup = RecordName(buffer, length);
            if (result.changed % kRewriteGroup == 0 && !commit()) {
                return stop(kRewriteFailedText, RecordName(buffer, length));
            }
        }
        if (progress != nullptr) progress->Advance(count, total);
        lastName = RecordName(buffer, length);
        length = bt3Next(handle, buffer);
    }
    // The walk ends on the last record read again (status -1) or on an empty catalog (0); a
    // negative length is a record the library could not read.
    if (length < 0) return stop(kReadFailedText, lastName);
    if (!commit()) return stop(kRewriteFailedText, lastName);
    return result;
}

}  // namespace

CatalogRewriteResult RewriteCatalog(const std::string& baseName, int index,
                                    const RecordRewrite& rewrite, ProgressMeter* progress) {
    CatalogStorage storage;
    if (OpenCatalog(storage, baseName) != 0) return {};
    CatalogRewriteResult result;
    if (std::unique_ptr<char, BufferRelease> buffer{
            bt3GetBuff(storage.catalogHandle, kWalkBufferSize)}) {
        result = Walk(storage.catalogHandle, buffer.get(), index, rewrite, progress);
    } else {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNotEnoughMemory),
                       LoadString(kErrorCaption), MB_OK);
    }
    CloseCatalog(storage);
    return result;
}

}  // namespace tunedex
