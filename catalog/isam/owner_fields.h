#pragma once

// The open count and the owner word that follows it in the mapper's and the index file's
// headers: every process changes them, so they are reread under the header lock.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalog/isam/byte_order.h"
#include "catalog/isam/disk_file.h"

namespace tunedex::bt3 {

struct OwnerFields {
    int openCountAt;

    // False when the file cannot be read.
    bool Reload(const DiskFile& file, std::vector<uint8_t>& header) const {
        uint8_t shared[4];
        if (!file.ReadAt(openCountAt, shared, sizeof shared)) return false;
        std::memcpy(header.data() + openCountAt, shared, sizeof shared);
        return true;
    }
    int16_t OpenCount(const std::vector<uint8_t>& header) const {
        return GetInt16(header.data() + openCountAt);
    }
    int16_t Owner(const std::vector<uint8_t>& header) const {
        return GetInt16(header.data() + openCountAt + 2);
    }
    void SetOpenCount(std::vector<uint8_t>& header, int count) const {
        PutInt16(header.data() + openCountAt, std::max(count, 0));
    }
    void SetOwner(std::vector<uint8_t>& header, int16_t owner) const {
        PutInt16(header.data() + openCountAt + 2, owner);
    }
};

}  // namespace tunedex::bt3
