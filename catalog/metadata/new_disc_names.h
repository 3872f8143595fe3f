#pragma once

// A disc the catalog has no record of may still come with names.

#include "catalog/record/current_disc_actions.h"
#include "platform/mci/cd_text.h"

namespace tunedex {

// After a look-up found no record: the disc's CD-Text fills the fields that are empty. The
// record is then modified but not saved.
void NameDiscWithoutRecord(RecordContext& context, const CdText& cdText, int trackCount);

}  // namespace tunedex
