#include "catalog/metadata/online_lookup.h"

#include "catalog/metadata/fill_record_fields.h"
#include "platform/message_box.h"
#include "platform/utf8_text.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kLookupAnswerDroppedString = 300;
constexpr int kTooLargeText = 400;
constexpr int kRedirectLoopText = 401;
constexpr int kUndecodableText = 402;

constexpr int kReplaceQuestion = 701;  // "Some fields already hold names. Replace them..."
constexpr int kNotKnownText = 702;
constexpr int kServiceErrorText = 703;
constexpr int kServiceErrorRetryText = 704;
constexpr int kUnreachableText = 705;
constexpr int kTimedOutText = 706;
constexpr int kMalformedText = 707;
constexpr int kReleaseRowWithArtistText = 1000;
constexpr int kReleaseRowText = 1001;

DiscTexts TextsOfRelease(const ReleaseCandidate& release) {
    DiscTexts texts{StoredTextFromUtf8(release.artist), StoredTextFromUtf8(release.title), {}};
    for (const std::string& title : release.trackTitles)
        texts.trackNames.push_back(StoredTextFromUtf8(title));
    return texts;
}

void Tell(const std::string& text, unsigned icon) {
    ShowMessageBox(MessageOwner::MainWindow, text, LoadString(kProgramCaptionString), MB_OK | icon);
}

}  // namespace

std::string ReleaseRow(const ReleaseCandidate& release) {
    const auto given = [](const std::string& text) { return text.empty() ? "?" : text; };
    const std::string title = StoredTextFromUtf8(release.title);
    const std::string year = given(release.date.substr(0, 4));
    const std::string country = given(release.country);
    if (release.artist.empty()) {
        return FormatText(LoadString(kReleaseRowText), title.c_str(), year.c_str(),
                          country.c_str(), release.trackCount);
    }
    return FormatText(LoadString(kReleaseRowWithArtistText),
                      StoredTextFromUtf8(release.artist).c_str(), title.c_str(), year.c_str(),
                      country.c_str(), release.trackCount);
}

std::string LookupFailureText(const LookupResult& result) {
    switch (result.status) {
        case LookupStatus::Found: return {};
        case LookupStatus::NotFound: return LoadString(kNotKnownText);
        case LookupStatus::ServiceError:
            if (result.retryAfterSeconds > 0)
                return FormatText(LoadString(kServiceErrorRetryText), result.httpStatus,
                                  result.retryAfterSeconds);
            return FormatText(LoadString(kServiceErrorText), result.httpStatus);
        case LookupStatus::Unreachable:
            return FormatText(LoadString(kUnreachableText),
                              StoredTextFromUtf8(result.detail).c_str());
        case LookupStatus::TimedOut: return LoadString(kTimedOutText);
        case LookupStatus::Malformed: return LoadString(kMalformedText);
        case LookupStatus::TooLarge:
            return FormatText(LoadString(kTooLargeText),
                              static_cast<int>(kLargestAnswerBytes >> 20));
        case LookupStatus::RedirectLoop: return LoadString(kRedirectLoopText);
        case LookupStatus::Undecodable:
            return FormatText(LoadString(kUndecodableText),
                              StoredTextFromUtf8(result.detail).c_str());
    }
    return {};
}

bool LookUpDiscOnline(OnlineLookupContext& context, const DiscIds& ids) {
    const DiscKey asked = CurrentDiscKey(context.disc);
    const LookupResult result = context.service.LookUp(ids, context.trackCount);
    // The window went on while the service was asked: the disc may have left or changed.
    if (CurrentDiscKey(context.disc) != asked) {
        if (context.note) context.note(LoadString(kLookupAnswerDroppedString));
        return false;
    }
    if (result.status != LookupStatus::Found || result.releases.empty()) {
        const bool notFound = result.status == LookupStatus::NotFound ||
                              (result.status == LookupStatus::Found && result.releases.empty());
        Tell(notFound ? LookupFailureText({LookupStatus::NotFound, {}, 0, 0, {}})
                      : LookupFailureText(result),
             notFound ? MB_ICONINFORMATION : MB_ICONWARNING);
        return false;
    }
    int chosen = 0;
    if (result.releases.size() > 1) {
        chosen = context.chooseRelease(result.releases);
        if (chosen < 0 || chosen >= static_cast<int>(result.releases.size())) return false;
    }
    const DiscTexts texts = TextsOfRelease(result.releases[static_cast<size_t>(chosen)]);
    FieldFill fill = FieldFill::EmptyOnly;
    if (WouldReplaceTypedText(context.disc, texts, context.trackCount)) {
        const int answer = ShowMessageBox(
            MessageOwner::MainWindow,
            FormatText(LoadString(kReplaceQuestion), texts.artist.c_str(), texts.title.c_str()),
            LoadString(kProgramCaptionString), MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES) fill = FieldFill::All;
    }
    const bool changed = FillRecordFields(context.disc, context.fields, texts, context.trackCount, fill);
    if (context.releaseChosen) context.releaseChosen(result.releases[static_cast<size_t>(chosen)]);
    return changed;
}

}  // namespace tunedex
