#include "catalog/metadata/new_disc_names.h"

#include "catalog/metadata/cd_text_names.h"
#include "catalog/metadata/fill_record_fields.h"
#include "catalog/metadata/near_match.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNearMatchQuestion = 708;  // "This may be '%s : %s'. Use its texts?"

void OfferNearMatch(RecordContext& context, int trackCount) {
    const std::optional<DiscTexts> like =
        FindNearMatch(context.catalogBaseName, CurrentDiscKey(context.disc));
    if (!like) return;
    const int answer = ShowMessageBox(
        MessageOwner::MainWindow,
        FormatText(LoadString(kNearMatchQuestion), like->artist.c_str(), like->title.c_str()),
        LoadString(kProgramCaptionString), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
        FillRecordFields(context.disc, context.fields, *like, trackCount, FieldFill::All);
}

}  // namespace

void NameDiscWithoutRecord(RecordContext& context, const CdText& cdText, int trackCount) {
    OfferNearMatch(context, trackCount);
    if (cdText.Empty()) return;
    FillRecordFields(context.disc, context.fields, DiscTextsFromCdText(cdText), trackCount,
                     FieldFill::EmptyOnly);
}

}  // namespace tunedex
