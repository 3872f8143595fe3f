#pragma once

// The 50 category slots of the settings: the used ones first, without gaps; names compare
// exactly (case and whole text).

#include <array>
#include <cstddef>
#include <string>

namespace tunedex {

using CategorySlots = std::array<std::string, 50>;

// The used slots: those before the first empty one.
size_t UsedCategoryCount(const CategorySlots& categories);

// Whether `name` equals one of all 50 slots, empty ones included.
bool CategorySlotsHold(const CategorySlots& categories, const std::string& name);

// Puts `name` into the first empty slot; false when all 50 are used.
bool AddCategorySlot(CategorySlots& categories, const std::string& name);

// The used slot that holds `oldName` gets `newName`; nothing when none does.
void RenameCategorySlot(CategorySlots& categories, const std::string& oldName,
                        const std::string& newName);

// Removes the used slot that holds `name`; every later slot moves up one, the last is emptied.
void RemoveCategorySlot(CategorySlots& categories, const std::string& name);

}  // namespace tunedex
