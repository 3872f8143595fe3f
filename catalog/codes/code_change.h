#pragma once

// Replacing one code letter by another, or removing it, in a set of codes and in every record
// of the catalog.

#include <string>

#include "catalog/storage/catalog_rewrite.h"

namespace tunedex {

// `codes` with `find` replaced by `to` in its place, or removed with the gap closed when `to`
// is 0 or already among the codes. Codes without `find` come back as they are.
std::string ChangeCode(const std::string& codes, char find, char to);

// Walks the catalog in artist order and applies ChangeCode to every record holding `find`;
// records without it are not written.
CatalogRewriteResult ChangeCodeInCatalog(const std::string& catalogBaseName, char find, char to,
                                         ProgressMeter* progress);

}  // namespace tunedex
