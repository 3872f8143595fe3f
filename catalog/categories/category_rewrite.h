#pragma once

// Renaming a category in every record of the catalog.

#include <string>

#include "catalog/storage/catalog_rewrite.h"

namespace tunedex {

// Walks the catalog in artist order and gives every record whose category equals `oldName`
// exactly the category `newName` (also when both are equal: such records are written again).
CatalogRewriteResult RenameCategoryInCatalog(const std::string& catalogBaseName,
                                             const std::string& oldName, const std::string& newName,
                                             ProgressMeter* progress);

}  // namespace tunedex
