#include "catalog/categories/category_rewrite.h"

#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex {

CatalogRewriteResult RenameCategoryInCatalog(const std::string& catalogBaseName,
                                             const std::string& oldName, const std::string& newName,
                                             ProgressMeter* progress) {
    const auto rename = [&](char* record, int length) {
        // A record that ends before its category field has none.
        if (length < static_cast<int>(kCategoryOffset + kCategorySize)) return false;
        if (ReadTextField(record, kCategoryOffset, kCategorySize) != oldName) return false;
        WriteTextField(record, kCategoryOffset, kCategorySize, newName);
        return true;
    };
    return RewriteCatalog(catalogBaseName, kArtistIndex, rename, progress);
}

}  // namespace tunedex
