#pragma once

// Reads of one file through a bounded cache of fixed-size blocks, the least recently used
// giving way when it is full. Writes go to the file (or its pending batch) and into any
// cached block they touch, so the cache never differs from what the file reads back.

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "catalog/isam/disk_file.h"

namespace tunedex::bt3 {

class BlockCache {
public:
    BlockCache(DiskFile& file, size_t blockSize, size_t maxBlocks)
        : file_(file), blockSize_(static_cast<int64_t>(blockSize)), maxBlocks_(maxBlocks) {}

    // Bytes [offset, offset + size) of a file that is `fileSize` long; false past its end.
    bool Read(int64_t offset, uint8_t* data, size_t size, int64_t fileSize);
    bool Write(int64_t offset, const uint8_t* data, size_t size);
    void Clear();

private:
    struct Block {
        std::unique_ptr<uint8_t[]> bytes;
        std::list<int64_t>::iterator use;  // its place in `uses_`
    };

    const uint8_t* Fetch(int64_t index, int64_t fileSize);

    DiskFile& file_;
    int64_t blockSize_;
    size_t maxBlocks_;
    std::unordered_map<int64_t, Block> blocks_;
    std::list<int64_t> uses_;  // block indexes, most recently used first
};

}  // namespace tunedex::bt3
