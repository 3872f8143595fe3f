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
        const std::vector<uint8_t>* block = Block(index, fileSize);
        if (block == nullptr) return false;
        std::memcpy(data, block->data() + within, part);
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
        if (found != blocks_.end()) std::memcpy(found->second.data() + within, data, part);
        data += part;
        offset += static_cast<int64_t>(part);
        size -= part;
    }
    return true;
}

const std::vector<uint8_t>* BlockCache::Block(int64_t index, int64_t fileSize) {
    if (last_ != nullptr && lastIndex_ == index) return last_;
    const auto found = blocks_.find(index);
    if (found != blocks_.end()) {
        lastIndex_ = index;
        last_ = &found->second;
        return last_;
    }
    if (blocks_.size() >= maxBlocks_) Clear();
    const int64_t start = index * blockSize_;
    // A block past the file's end is kept as zeros, which later writes fill in.
    std::vector<uint8_t> bytes(static_cast<size_t>(blockSize_), 0);
    const auto length = static_cast<size_t>(std::min(blockSize_, fileSize - start));
    if (!file_.ReadAt(start, bytes.data(), length)) return nullptr;
    lastIndex_ = index;
    last_ = &blocks_.emplace(index, std::move(bytes)).first->second;
    return last_;
}

}  // namespace tunedex::bt3
