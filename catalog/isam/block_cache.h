#pragma once

// Reads of one file through a bounded cache of fixed-size blocks. Writes go to the file at
// once and into any cached block they touch, so the cache never differs from the file.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "catalog/isam/disk_file.h"

namespace tunedex::bt3 {

class BlockCache {
public:
    BlockCache(const DiskFile& file, size_t blockSize, size_t maxBlocks)
        : file_(file), blockSize_(static_cast<int64_t>(blockSize)), maxBlocks_(maxBlocks) {}

    // Bytes [offset, offset + size) of a file that is `fileSize` long; false past its end.
    bool Read(int64_t offset, uint8_t* data, size_t size, int64_t fileSize);
    bool Write(int64_t offset, const uint8_t* data, size_t size);
    void Clear() {
        blocks_.clear();
        last_ = nullptr;
    }

private:
    const uint8_t* Block(int64_t index, int64_t fileSize);

    const DiskFile& file_;
    int64_t blockSize_;
    size_t maxBlocks_;
    std::unordered_map<int64_t, std::unique_ptr<uint8_t[]>> blocks_;
    // The block read last: records lie side by side, so the next read is mostly there too.
    int64_t lastIndex_ = -1;
    const uint8_t* last_ = nullptr;
};

}  // namespace tunedex::bt3
