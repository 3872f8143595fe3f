#include "catalog/metadata/near_match.h"

#include <cstdlib>
#include <cstring>

#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex {
namespace {

bool Within(std::int32_t a, std::int32_t b, std::int64_t tolerance) {
    return std::llabs(static_cast<long long>(a) - b) <= tolerance;
}

struct Search {
    Bt3Handle handle;
    const DiscKey& disc;
    char* record;
    std::optional<DiscTexts> found;
};

// The disc key whose stored bytes are `key`.
DiscKey DiscKeyOfIndexKey(const char* key) {
    char record[kDiscKeyOffset + kDiscKeySize] = {};
    std::memcpy(record + kDiscKeyOffset, key, kDiscKeySize);
    return ReadDiscKey(record);
}

// Reads only the record of a key that matches; nonzero once its texts are taken.
int TakeIfNearMatch(void* context, const char* key, int keyLength, std::int32_t address) {
    Search& search = *static_cast<Search*>(context);
    if (static_cast<size_t>(keyLength) != kDiscKeySize ||
        !IsNearMatch(search.disc, DiscKeyOfIndexKey(key)))
        return 0;
    char* record = search.record;
    const int16_t length = bt3SetCur(search.handle, address, record);
    if (length <= 0) return 0;  // unreadable: another record may still match
    // A record that ends inside the fixed part has empty fields there.
    if (static_cast<size_t>(length) < kTrackNamesOffset)
        std::memset(record + length, 0, kTrackNamesOffset - static_cast<size_t>(length));
    if (ReadFormatVersion(record) != kRecordFormatVersion) return 0;
    search.found = DiscTexts{ReadTextField(record, kArtistOffset, kArtistSize),
                             ReadTextField(record, kTitleOffset, kTitleSize),
                             ReadTrackNames(record, static_cast<size_t>(length),
                                            static_cast<size_t>(search.disc.trackCount))};
    return 1;
}

}  // namespace

bool IsNearMatch(const DiscKey& disc, const DiscKey& stored) {
    if (disc.trackCount != stored.trackCount || disc.trackCount <= 0 || disc == stored)
        return false;
    for (size_t t = 0; t < kKeyTrackLengths; ++t)
        if (!Within(disc.trackLengthMs[t], stored.trackLengthMs[t], kNearMatchTrackToleranceMs))
            return false;
    return Within(disc.discLengthMs, stored.discLengthMs,
                  std::int64_t{kNearMatchTrackToleranceMs} * disc.trackCount);
}

std::optional<DiscTexts> FindNearMatch(const std::string& catalogBaseName, const DiscKey& key) {
    // For reading only, and silent: the offer is a convenience the user did not ask for.
    Bt3Handle handle = bt3Open(catalogBaseName.c_str(), kCatalogReadOnlyMode);
    if (!handle) return std::nullopt;
    std::optional<DiscTexts> found;
    if (RecordBuffer buffer = TakeRecordBuffer(handle)) {
        // The disc key decides alone: the walk reads only the keys, and the matching record.
        Search search{handle, key, buffer.get(), std::nullopt};
        if (bt3Select(handle, kDiscKeyIndex) == 0) bt3WalkKeys(handle, TakeIfNearMatch, &search);
        found = std::move(search.found);
    }
    bt3Close(handle);
    return found;
}

}  // namespace tunedex
