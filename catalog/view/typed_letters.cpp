#include "catalog/view/typed_letters.h"

#include <cstring>

#include "catalog/storage/catalog_storage.h"
#include "platform/dialogs/row_drawing.h"

namespace tunedex {
namespace {

struct ArtistWalk {
    std::string_view artistPart;
    std::string shown;  // reused for each key
    std::unordered_set<std::int32_t> found;
};

}  // namespace

std::string_view ArtistPartOf(std::string_view typed) {
    return typed.substr(0, typed.find('\t'));
}

std::optional<std::unordered_set<std::int32_t>> RecordsWithArtistStartingWith(
    Bt3Handle handle, std::string_view artistPart) {
    ArtistWalk walk{artistPart, {}, {}};
    if (bt3Select(handle, kArtistIndex) != 0) return std::nullopt;
    const std::int32_t walked = bt3WalkKeys(
        handle,
        [](void* context, const char* key, int length, std::int32_t address) {
            auto& artists = *static_cast<ArtistWalk*>(context);
            const std::size_t size = strnlen(key, static_cast<std::size_t>(length));
            if (size < artists.artistPart.size()) return 0;
            // A tab inside a field is shown as a blank.
            artists.shown.assign(key, artists.artistPart.size());
            for (char& c : artists.shown) c = c == '\t' ? ' ' : c;
            if (RowBeginsWith(artists.shown, artists.artistPart)) artists.found.insert(address);
            return 0;
        },
        &walk);
    if (walked < 0) return std::nullopt;
    return std::move(walk.found);
}

bool TrackNumberMayBeginWith(int track, std::string_view artistPart) {
    return RowBeginsWith(std::to_string(track), artistPart);
}

}  // namespace tunedex
