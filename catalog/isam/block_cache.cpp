#include "catalog/isam/block_cache.h"

#include <algorithm>
#include <cstring>

namespace tunedex::bt3 {

bool BlockCache::Read(int64_t offset, uint8_t* data, size_t size, int64_t fileSize) {
    if (offset < 0 || offset + static_cast<int64_t>(size) > fileSize) return false;
    while (size > 0) {
        const int64_t index = offset / blockSize_;
        const auto within = static_cast<size_t>(offset % blockSize_);
        const size_t part = std::min(size, static_cast<size_t>(blockSize_) - within);
        const uint8_t* block = Block(index, fileSize);
        if (block == nullptr) return false;
        std::memcpy(data, block + within, part);
        data += part;
        offset += static_cast<int64_t>(part);
        size -= part;
    }
    return true;
}

bool BlockCache::Write(int64_t offset, const uint8_t* data, size_t size) {
    if (!file_.WriteAt(offset, data, size)) {
        Clear();  // the file may hold part of the write
        return false;
    }
    while (size > 0) {
        const int64_t index = offset / blockSize_;
        const auto within = static_cast<size_t>(offset % blockSize_);
        const size_t part = std::min(size, static_cast<size_t>(blockSize_) - within);
        const auto found = blocks_.find(index);
        if (found != blocks_.end()) std::memcpy(found->second.get() + within, data, part);
        data += part;
        offset += static_cast<int64_t>(part);
        size -= part;
    }
    return true;
}

const uint8_t* BlockCache::Block(int64_t index, int64_t fileSize) {
    if (last_ != nullptr && lastIndex_ == index) return last_;
    const auto found = blocks_.find(index);
    if (found != blocks_.end()) {
        lastIndex_ = index;
        last_ = found->second.get();
        return last_;
    }
    if (blocks_.size() >= maxBlocks_) Clear();
    const int64_t start = index * blockSize_;
    const auto length = static_cast<size_t>(std::min(blockSize_, fileSize - start));
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[static_cast<size_t>(blockSize_)]);
    if (!file_.ReadAt(start, bytes.get(), length)) return nullptr;
    // Past the file's end a block holds zeros, which later writes fill in.
    std::memset(bytes.get() + length, 0, static_cast<size_t>(blockSize_) - length);
    lastIndex_ = index;
    last_ = bytes.get();
    blocks_.emplace(index, std::move(bytes));
    return last_;
}

}  // namespace tunedex::bt3
