#pragma once

// Catalogs of many records written through the library, for the catalog view's benchmark and
// for trying the view out: artists spread over the alphabet, ten tracks each, and every
// `recordedEvery`-th disc with a waveFolder whose first three tracks are wave files.

#include <string>

namespace tunedex {

struct GeneratedCatalog {
    int records = 0;
    int recordedEvery = 0;  // 0: no recordings
};

// Creates the catalog `baseName` (it must not exist) and its wave files; false on a failure,
// told on standard error.
bool WriteGeneratedCatalog(const std::string& baseName, const GeneratedCatalog& catalog);

}  // namespace tunedex
