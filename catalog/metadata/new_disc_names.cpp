#include "catalog/metadata/new_disc_names.h"

#include "catalog/metadata/cd_text_names.h"
#include "catalog/metadata/fill_record_fields.h"

namespace tunedex {

void NameDiscWithoutRecord(RecordContext& context, const CdText& cdText, int trackCount) {
    if (cdText.Empty()) return;
    FillRecordFields(context.disc, context.fields, DiscTextsFromCdText(cdText), trackCount,
                     FieldFill::EmptyOnly);
}

}  // namespace tunedex
