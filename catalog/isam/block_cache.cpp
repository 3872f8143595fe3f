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
        const uint8_t* block = Fetch(index, fileSize);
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
        if (found != blocks_.end()) std::memcpy(found->second.bytes.get() + within, data, part);
        data += part;
        offset += static_cast<int64_t>(part);
        size -= part;
    }
    return true;
}

void BlockCache::Clear() {
    blocks_.clear();
    uses_.clear();
}

const uint8_t* BlockCache::Fetch(int64_t index, int64_t fileSize) {
    const auto found = blocks_.find(index);
    if (found != blocks_.end()) {
        uses_.splice(uses_.begin(), uses_, found->second.use);
        return found->second.bytes.get();
    }
    std::unique_ptr<uint8_t[]> bytes;
    if (blocks_.size() >= maxBlocks_ && !uses_.empty()) {
        // The least recently used block gives its memory to the new one.
        const auto oldest = blocks_.find(uses_.back());
        bytes = std::move(oldest->second.bytes);
        blocks_.erase(oldest);
        uses_.pop_back();
    } else {
        bytes.reset(new uint8_t[static_cast<size_t>(blockSize_)]);
    }
    const int64_t start = index * blockSize_;
    const auto length = static_cast<size_t>(std::min(blockSize_, fileSize - start));
    if (!file_.ReadAt(start, bytes.get(), length)) return nullptr;
    // Past the file's end a block holds zeros, which later writes fill in.
    std::memset(bytes.get() + length, 0, static_cast<size_t>(blockSize_) - length);
    uses_.push_front(index);
    const uint8_t* data = bytes.get();
    blocks_.emplace(index, Block{std::move(bytes), uses_.begin()});
    return data;
}

}  // namespace tunedex::bt3
