#include "catalog/categories/category_slots.h"

#include <algorithm>

namespace tunedex {
namespace {

CategorySlots::iterator UsedEnd(CategorySlots& categories) {
    return std::find(categories.begin(), categories.end(), std::string());
}

}  // namespace

size_t UsedCategoryCount(const CategorySlots& categories) {
    return static_cast<size_t>(std::find(categories.begin(), categories.end(), std::string()) -
                               categories.begin());
}

bool CategorySlotsHold(const CategorySlots& categories, const std::string& name) {
    return std::find(categories.begin(), categories.end(), name) != categories.end();
}

bool AddCategorySlot(CategorySlots& categories, const std::string& name) {
    const auto free = UsedEnd(categories);
    if (free == categories.end()) return false;
    *free = name;
    return true;
}

void RenameCategorySlot(CategorySlots& categories, const std::string& oldName,
                        const std::string& newName) {
    const auto used = UsedEnd(categories);
    const auto found = std::find(categories.begin(), used, oldName);
    if (found != used) *found = newName;
}

void RemoveCategorySlot(CategorySlots& categories, const std::string& name) {
    const auto used = UsedEnd(categories);
    const auto found = std::find(categories.begin(), used, name);
    if (found == used) return;
    std::move(found + 1, categories.end(), found);
    categories.back().clear();
}

}  // namespace tunedex
