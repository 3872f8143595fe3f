#include "catalog/view/row_text_cache.h"

namespace tunedex {

const RecordTexts* RowTextCache::Find(std::int32_t address) {
    const auto found = byAddress_.find(address);
    if (found == byAddress_.end()) return nullptr;
    used_.splice(used_.begin(), used_, found->second);
    return &found->second->second;
}

void RowTextCache::Put(std::int32_t address, RecordTexts texts) {
    if (const auto found = byAddress_.find(address); found != byAddress_.end()) {
        found->second->second = std::move(texts);
        used_.splice(used_.begin(), used_, found->second);
        return;
    }
    used_.emplace_front(address, std::move(texts));
    byAddress_[address] = used_.begin();
    if (byAddress_.size() > capacity_) {
        byAddress_.erase(used_.back().first);
        used_.pop_back();
    }
}

void RowTextCache::Forget(std::int32_t address) {
    const auto found = byAddress_.find(address);
    if (found == byAddress_.end()) return;
    used_.erase(found->second);
    byAddress_.erase(found);
}

void RowTextCache::Clear() {
    used_.clear();
    byAddress_.clear();
}

}  // namespace tunedex
