#include "catalog/transfer/catalog_names.h"

namespace tunedex {
namespace {

constexpr std::string_view kStoreExtension = ".st";

}  // namespace

std::string BaseNameOfChosenFile(const std::string& path) {
    if (path.ends_with(kStoreExtension))
        return path.substr(0, path.size() - kStoreExtension.size());
    return path;
}

std::string CatalogFolder(const std::string& catalogBaseName) {
    const size_t slash = catalogBaseName.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : catalogBaseName.substr(0, slash);
}

}  // namespace tunedex
