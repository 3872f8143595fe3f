#include "catalog/isam/record_batch.h"

#include <algorithm>

namespace tunedex::bt3 {
namespace {

// Reading the bytes between two records costs less than another read while they are few;
// a span stays small enough to keep the batch's memory a trifle.
constexpr int64_t kLargestGap = 4096;
constexpr int64_t kLargestSpan = 64 * 1024;

}  // namespace

void RecordBatch::Fill(const DiskFile& store, std::vector<Place>& places) {
    try {
        Take(store, places);
    } catch (...) {
        Clear();  // nothing held whose bytes were not read
        throw;
    }
}

void RecordBatch::Take(const DiskFile& store, std::vector<Place>& places) {
    Clear();
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.offset < b.offset; });
    size_t used = 0;
    for (const Place& place : places) {
        const int64_t end = place.offset + place.length;
        Span* span = spans_.empty() ? nullptr : &spans_.back();
        if (span == nullptr || place.offset > span->offset + span->length + kLargestGap ||
            end - span->offset > kLargestSpan) {
            spans_.push_back(Span{place.offset, 0, used});
            span = &spans_.back();
        }
        const int64_t grown = std::max(span->length, end - span->offset);
        used += static_cast<size_t>(grown - span->length);
        span->length = grown;
        held_.push_back(Held{place.address, place.offset, place.length,
                             span->at + static_cast<size_t>(place.offset - span->offset),
                             spans_.size() - 1});
    }
    // Only ever grown, so that a walk neither allocates nor clears it for every leaf.
    if (bytes_.size() < used) bytes_.resize(used);
    // What the cache holds is read at once; the rest is asked for together, then waited for.
    bool waiting = false;
    for (Span& span : spans_) {
        span.read = store.ReadIfCachedAt(span.offset, bytes_.data() + span.at,
                                          static_cast<size_t>(span.length));
        if (!span.read) {
            store.WillNeed(span.offset, span.length);
            waiting = true;
        }
    }
    if (waiting) {
        for (Span& span : spans_) {
            if (!span.read)
                span.read = store.ReadAt(span.offset, bytes_.data() + span.at,
                                         static_cast<size_t>(span.length));
        }
    }
    std::erase_if(held_, [this](const Held& held) { return !spans_[held.span].read; });
}

const uint8_t* RecordBatch::Find(int32_t address, int& length) {
    for (size_t k = 0; k < held_.size(); ++k) {
        const size_t i = (lastFound_ + k) % held_.size();
        if (held_[i].address != address) continue;
        lastFound_ = i;
        length = held_[i].length;
        return bytes_.data() + held_[i].at;
    }
    return nullptr;
}

bool RecordBatch::Holds(int32_t address) const {
    return std::any_of(held_.begin(), held_.end(),
                       [address](const Held& held) { return held.address == address; });
}

void RecordBatch::DropOverlapping(int64_t offset, int64_t size) {
    std::erase_if(held_, [offset, size](const Held& held) {
        return held.offset < offset + size && offset < held.offset + held.length;
    });
}

void RecordBatch::DropAddress(int32_t address) {
    std::erase_if(held_, [address](const Held& held) { return held.address == address; });
}

void RecordBatch::Clear() {
    held_.clear();
    spans_.clear();
    lastFound_ = 0;
}

}  // namespace tunedex::bt3
