#pragma once

// A disc the catalog has no record of may still come with names.

#include "catalog/record/current_disc_actions.h"
#include "platform/mci/cd_text.h"

namespace tunedex {

// After a look-up found no record of the disc whose key is in currentRecordBuffer: a record
// that may be another pressing of it is offered ("This may be '%s : %s'. Use its texts?"), and
// Yes copies its texts; then the disc's CD-Text fills the fields still empty. The record is
// then modified but not saved (the like record stays as it is).
void NameDiscWithoutRecord(RecordContext& context, const CdText& cdText, int trackCount);

}  // namespace tunedex
