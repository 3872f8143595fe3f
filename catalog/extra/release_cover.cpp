#include "catalog/extra/release_cover.h"

#include "catalog/extra/extra_messages.h"
#include "catalog/extra/extra_store.h"
#include "catalog/extra/record_with_extras.h"
#include "platform/message_box.h"
#include "platform/utf8_text.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kFetchQuestionString = 590;
constexpr int kNoCoverString = 591;
constexpr int kCoverServiceErrorString = 592;
constexpr int kCoverUnreachableString = 593;
constexpr int kCoverTimedOutString = 594;
constexpr int kCoverNotImageString = 595;
constexpr int kNoReleaseIdString = 596;

void Tell(const std::string& text, unsigned icon) {
    ShowMessageBox(MessageOwner::MainWindow, text, LoadString(kProgramCaptionString), MB_OK | icon);
}

}  // namespace

std::string CoverFailureText(const CoverArtResult& result) {
    switch (result.status) {
        case CoverArtStatus::Found: return {};
        case CoverArtStatus::NoCover: return LoadString(kNoCoverString);
        case CoverArtStatus::ServiceError:
            return FormatText(LoadString(kCoverServiceErrorString), result.httpStatus);
        case CoverArtStatus::Unreachable:
            return FormatText(LoadString(kCoverUnreachableString),
                              StoredTextFromUtf8(result.detail).c_str());
        case CoverArtStatus::TimedOut: return LoadString(kCoverTimedOutString);
        case CoverArtStatus::NotAnImage: return LoadString(kCoverNotImageString);
    }
    return {};
}

bool FetchReleaseCover(ReleaseCoverContext& context, const ReleaseCandidate& release, bool ask) {
    if (!IsReleaseId(release.releaseId)) {
        if (!ask) Tell(LoadString(kNoReleaseIdString), MB_ICONINFORMATION);
        return false;
    }
    DiscExtras extras = ReadDiscExtras(context.catalogBaseName, context.key);
    if (ask) {
        // The disc has this release's cover already: nothing to offer.
        if (extras.releaseId == release.releaseId && !extras.coverImage.empty()) return false;
        const std::string question =
            FormatText(LoadString(kFetchQuestionString), StoredTextFromUtf8(release.artist).c_str(),
                       StoredTextFromUtf8(release.title).c_str());
        if (ShowMessageBox(MessageOwner::MainWindow, question, LoadString(kProgramCaptionString),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    const CoverArtResult result = context.source.FetchFront(release.releaseId);
    if (result.status != CoverArtStatus::Found) {
        Tell(CoverFailureText(result), result.status == CoverArtStatus::NoCover ? MB_ICONINFORMATION
                                                                                : MB_ICONWARNING);
        return false;
    }
    extras.releaseId = release.releaseId;
    if (!release.mediumId.empty()) extras.mediumId = release.mediumId;
    extras.coverImage = result.image;
    const RecordWithExtrasResult saved =
        SaveRecordWithExtras(context.catalogBaseName, context.key, extras, context.saveRecord);
    if (!saved.extrasError.empty()) {
        Tell(FormatText(LoadString(kExtrasNotSavedString), saved.extrasError.c_str()),
             MB_ICONSTOP);
    }
    return saved.record == 0 && saved.extrasError.empty();
}

}  // namespace tunedex
