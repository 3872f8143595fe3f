#pragma once

// A disc the catalog has no record of may be another pressing of one it has (a remaster,
// another country's edition): the same tracks, each a little longer or shorter.

#include <optional>
#include <string>

#include "catalog/metadata/disc_texts.h"
#include "catalog/record/catalog_record.h"

namespace tunedex {

constexpr std::int32_t kNearMatchTrackToleranceMs = 2000;

// Same track count, another key, and each length the record keeps within 2 s of the disc's.
// A record keeps only the first three track lengths; the disc's length stands for the rest and
// may differ by 2 s for each track.
bool IsNearMatch(const DiscKey& disc, const DiscKey& stored);

// The texts of the first record, in disc-key order, that is a near match of `key`, read in one
// walk over the catalog; nothing when there is none or the catalog cannot be read.
std::optional<DiscTexts> FindNearMatch(const std::string& catalogBaseName, const DiscKey& key);

}  // namespace tunedex
