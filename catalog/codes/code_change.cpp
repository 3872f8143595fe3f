#include "catalog/codes/code_change.h"

#include <algorithm>

#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex {

std::string ChangeCode(const std::string& codes, char find, char to) {
    std::string changed = codes;
    const size_t at = changed.find(find);
    if (find == '\0' || at == std::string::npos) return changed;
    if (to == '\0' || changed.find(to) != std::string::npos) {
        changed.erase(at, 1);
    } else {
        changed[at] = to;
    }
    return changed;
}

CatalogRewriteResult ChangeCodeInCatalog(const std::string& catalogBaseName, char find, char to,
                                         ProgressMeter* progress) {
    const auto change = [find, to](char* record, int length) {
        // A record that ends before its codes field has none.
        if (length < static_cast<int>(kCodesOffset + kCodesSize)) return false;
        const std::string codes = ReadTextField(record, kCodesOffset, kCodesSize);
        if (codes.find(find) == std::string::npos) return false;
        // The field's bytes after the codes are zero again, as a saved record has them.
        std::fill(record + kCodesOffset, record + kCodesOffset + kCodesSize, '\0');
        WriteTextField(record, kCodesOffset, kCodesSize, ChangeCode(codes, find, to));
        return true;
    };
    return RewriteCatalog(catalogBaseName, kArtistIndex, change, progress);
}

}  // namespace tunedex
