#pragma once

// Makes sure a shown record's category is in the category list, offering to add it.

#include <string>

#include "settings/settings.h"
#include "catalog/record/record_fields_view.h"

namespace tunedex {

constexpr size_t kCategorySlots = 50;

// Selects `name` in the category list. An empty name selects the first entry. A name missing
// from the slots is offered for adding; added, it goes into the first empty slot and the list
// (the settings file gets it when the settings are next saved). Refused or without a free slot,
// the first entry is selected.
void EnsureCategoryListed(Settings& settings, RecordFieldsView& fields, const std::string& name);

}  // namespace tunedex
