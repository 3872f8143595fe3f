#pragma once

// Typed letters in the catalog view's list without reading every record: a record row can
// begin with them only when its artist does, which the artist index's keys tell; a track row
// only when its number does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "catalog/isam/bt3.h"

namespace tunedex {

// What the artist column of a row beginning with `typed` begins with: the letters up to the
// first tab (the column's end).
std::string_view ArtistPartOf(std::string_view typed);

// The addresses of the records whose artist, tabs shown as blanks, begins with `artistPart`
// (the case of A-Z aside), from the keys of `handle`'s artist index; nullopt when the walk
// stopped early.
std::optional<std::unordered_set<std::int32_t>> RecordsWithArtistStartingWith(
    Bt3Handle handle, std::string_view artistPart);

// Whether the row of track `track` (from 1) may begin with the letters of `artistPart`.
bool TrackNumberMayBeginWith(int track, std::string_view artistPart);

}  // namespace tunedex
