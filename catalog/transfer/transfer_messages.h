#pragma once

// The texts of opening, saving under a new name and importing catalogs.

namespace tunedex {

constexpr const char* kCatalogFilesFilter = "Catalog-Files";
constexpr const char* kAllFilesFilter = "All Files";
constexpr const char* kOpenCatalogTitle = "Open catalog";
constexpr const char* kSaveCatalogAsTitle = "Save catalog as";
constexpr const char* kImportCatalogTitle = "Import catalog";

constexpr const char* kCatalogContainsText = "%s contains %ld records.";
constexpr const char* kAddQuestion = "OK to add: '%s : %s'";
constexpr const char* kOverwriteQuestion = "OK to overwrite: '%s : %s'";

constexpr const char* kSaveAsFailedText =
    "The catalog could not be saved as '%s':\n%s\n\nThe catalog '%s' stays in use.";
constexpr const char* kImportIntoItselfText =
    "'%s' is the catalog in use. A catalog cannot be imported into itself.";

}  // namespace tunedex
