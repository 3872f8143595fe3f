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
        char* record = buffer.get();
        bt3Select(handle, kDiscKeyIndex);
        for (int16_t length = bt3Start(handle, record);
             length > 0 && bt3Status(handle) != kBt3AtEnd; length = bt3Next(handle, record)) {
            // A record that ends inside the fixed part has empty fields there.
            if (static_cast<size_t>(length) < kTrackNamesOffset)
                std::memset(record + length, 0, kTrackNamesOffset - static_cast<size_t>(length));
            if (ReadFormatVersion(record) != kRecordFormatVersion ||
                !IsNearMatch(key, ReadDiscKey(record)))
                continue;
            found = DiscTexts{ReadTextField(record, kArtistOffset, kArtistSize),
                              ReadTextField(record, kTitleOffset, kTitleSize),
                              ReadTrackNames(record, static_cast<size_t>(length),
                                             static_cast<size_t>(key.trackCount))};
            break;
        }
    }
    bt3Close(handle);
    return found;
}

}  // namespace tunedex
