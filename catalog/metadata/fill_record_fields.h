#pragma once

// Putting names from outside the catalog into the current disc's fields.

#include "catalog/metadata/disc_texts.h"
#include "catalog/record/current_disc.h"
#include "catalog/record/record_fields_view.h"

namespace tunedex {

// Which fields names from outside may go into.
enum class FieldFill {
    EmptyOnly,  // what was typed stays
    All,        // the user agreed to replace what was typed; an empty name clears nothing
};

// Puts the artist, title and names of tracks 1 to `trackCount` into the fields `fill` allows,
// each cut to its field's 50 characters, and shows them. Sets recordModified and returns true
// when a field changed; nothing is saved.
bool FillRecordFields(CurrentDisc& disc, RecordFieldsView& fields, const DiscTexts& texts,
                      int trackCount, FieldFill fill);

// Whether FillRecordFields with FieldFill::All would change a field that holds text.
bool WouldReplaceTypedText(const CurrentDisc& disc, const DiscTexts& texts, int trackCount);

}  // namespace tunedex
