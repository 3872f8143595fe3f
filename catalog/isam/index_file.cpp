#include "catalog/isam/index_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/fault_injection.h"
#include "catalog/isam/file_layout.h"

namespace tunedex::bt3 {
namespace {

constexpr int kMaxOrder = 127;  // 2n entries must fit the page's count byte
constexpr int kFreePagePrefix = sizeof kDeleteMark + 4;

// What a decoded entry takes beyond its key bytes: the entry, the string and its heap block.
constexpr size_t kEntryCost = sizeof(IndexEntry) + 32;
constexpr size_t kPageCost = sizeof(IndexPage) + 64;

int64_t CacheKey(int k, int32_t offset) {
    return static_cast<int64_t>(offset) * 16 + k;
}

size_t CostOf(const IndexPage& page, int keyLength) {
    return kPageCost + page.entries.capacity() * (kEntryCost + static_cast<size_t>(keyLength));
}

}  // namespace

const uint8_t* RawPage::Key(size_t i) const {
    return bytes.data() + index::kPageEntries +
           i * static_cast<size_t>(keyLength + index::kEntryOverhead);
}

int32_t RawPage::Child(size_t j) const {
    return j == 0 ? firstChild : GetInt32(Key(j - 1) + keyLength);
}

int32_t RawPage::Address(size_t i) const {
    return GetInt32(Key(i) + keyLength + 4);
}

int IndexFile::Create(const std::string& path, const std::vector<KeyDefinition>& keys) {
    std::vector<uint8_t> header(index::kHeaderLength, 0);
    uint8_t* h = header.data();
    PutInt32(h + index::kVersion, kVersionMark);
    PutInt32(h + index::kHeaderLengthField, index::kHeaderLength);
    PutInt32(h + index::kIndexCount, static_cast<int32_t>(keys.size()));
    PutInt32(h + index::kEndOfFile, index::kHeaderLength);
    PutInt16(h + index::kState, kStateClean);
    PutInt16(h + index::kBlockCountField, index::kBlockCount);
    PutInt16(h + index::kChangeCounter, 1);
    for (size_t k = 0; k < keys.size(); ++k) {
        uint8_t* block = h + index::kBlockSize * k;
        DescribeIndex(block, keys[k], OrderFor(keys[k], static_cast<int>(k)));
    }
    DiskFile file;
    if (!file.Open(path, true)) return errno == EEXIST ? kFileExists : kCreateFailed;
    if (!file.WriteAt(0, header.data(), header.size())) return kDiskWrite;
    if (!file.Sync()) return kFsyncFailed;
    return file.Close() ? kNoError : kCloseFailed;
}

void IndexFile::DescribeIndex(uint8_t* block, const KeyDefinition& key, int order) {
    PutInt16(block + index::kDuplicates, key.Duplicates() ? 1 : 0);
    PutInt16(block + index::kDirection, key.Direction());
    PutInt16(block + index::kKeyLength, key.StoredLength());
    PutInt16(block + index::kKeyType, key.StoredType());
    PutInt16(block + index::kOrder, order);
    PutInt16(block + index::kPageSize, PageSizeFor(order, key.StoredLength()));
}

int IndexFile::OpenFile(const std::string& path, bool readOnly) {
    return file_.Open(path, false, readOnly) ? kNoError : kIndexFileMissing;
}

int IndexFile::ReadHeader(const std::vector<KeyDefinition>& keys, bool& changing) {
    keys_ = keys;
    header_.assign(index::kHeaderLength, 0);
    const int64_t size = file_.PendingSize();  // a reader's view of a journal included
    if (size < index::kHeaderLength || !file_.ReadAt(0, header_.data(), header_.size())) {
        return kCorruption;
    }
    if (BlockInt32(0, index::kVersion) != kVersionMark) Raise(kVersionMismatch);
    const int32_t indexCount = BlockInt32(0, index::kIndexCount);
    const int32_t end = BlockInt32(0, index::kEndOfFile);
    if (BlockInt32(0, index::kHeaderLengthField) != index::kHeaderLength ||
        BlockInt16(0, index::kBlockCountField) != index::kBlockCount || indexCount < 1 ||
        indexCount > index::kBlockCount || end < index::kHeaderLength || end > size) {
        return kCorruption;
    }
    if (indexCount < static_cast<int32_t>(keys.size())) return kIndexFileMissing;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int k = static_cast<int>(i);
        const KeyDefinition& key = keys[i];
        const int order = BlockInt16(k, index::kOrder);
        const int32_t root = BlockInt32(k, index::kRoot);
        const int32_t firstFree = BlockInt32(k, index::kFirstFreePage);
        const bool sane =
            BlockInt16(k, index::kDuplicates) == (key.Duplicates() ? 1 : 0) &&
            BlockInt16(k, index::kDirection) == key.Direction() &&
            BlockInt16(k, index::kKeyLength) == key.StoredLength() &&
            BlockInt16(k, index::kKeyType) == key.StoredType() && order >= 1 &&
            order <= kMaxOrder && PageSize(k) == PageSizeFor(order, key.StoredLength()) &&
            BlockInt32(k, index::kPagesInUse) >= 0 && BlockInt32(k, index::kFreePages) >= 0 &&
            BlockInt32(k, index::kKeyCount) >= 0 && (root == 0 || InPageRange(k, root)) &&
            (firstFree == 0 || InPageRange(k, firstFree));
        if (!sane) return kCorruption;
    }
    changing = BlockInt16(0, index::kState) != kStateClean;
    changing_ = changing;
    Committed();
    return kNoError;
}

int IndexFile::Close() {
    pages_.clear();
    cachedBytes_ = 0;
    return file_.Close() ? kNoError : kCloseFailed;
}

int IndexFile::Order(int k) const {
    return BlockInt16(k, index::kOrder);
}
int32_t IndexFile::Root(int k) const {
    return BlockInt32(k, index::kRoot);
}
int32_t IndexFile::KeyCount(int k) const {
    return BlockInt32(k, index::kKeyCount);
}
void IndexFile::SetRoot(int k, int32_t root) {
    SetBlockInt32(k, index::kRoot, root);
}

void IndexFile::AddToKeyCount(int k, int delta) {
    SetBlockInt32(k, index::kKeyCount, KeyCount(k) + delta);
}

int IndexFile::Load(int k, int32_t offset, IndexPage*& page) {
    const auto cached = pages_.find(CacheKey(k, offset));
    if (cached != pages_.end()) {
        page = &cached->second;
        page->lastUse = ++uses_;
        return kNoError;
    }
    RawPage& raw = pageRead_;
    if (const int error = ReadPage(k, offset, raw)) return error;
    IndexPage decoded;
    decoded.offset = offset;
    decoded.firstChild = raw.firstChild;
    decoded.entries.reserve(raw.count);
    const auto keyLength = static_cast<size_t>(raw.keyLength);
    for (size_t i = 0; i < raw.count; ++i) {
        decoded.entries.push_back(
            IndexEntry{std::string(reinterpret_cast<const char*>(raw.Key(i)), keyLength),
                       raw.Child(i + 1), raw.Address(i)});
    }
    decoded.lastUse = ++uses_;
    decoded.cost = CostOf(decoded, raw.keyLength);
    cachedBytes_ += decoded.cost;
    page = &pages_.emplace(CacheKey(k, offset), std::move(decoded)).first->second;
    return kNoError;
}

int IndexFile::ReadPage(int k, int32_t offset, RawPage& page) const {
    if (!InPageRange(k, offset)) return kCorruption;
    page.keyLength = BlockInt16(k, index::kKeyLength);
    page.bytes.resize(static_cast<size_t>(PageSize(k)));
    if (!file_.ReadAt(offset, page.bytes.data(), page.bytes.size())) return kDiskRead;
    const int count = page.bytes[index::kPageCount];
    if (count > 2 * Order(k)) return kCorruption;
    page.count = static_cast<size_t>(count);
    page.firstChild = GetInt32(page.bytes.data() + index::kPageFirstChild);
    const bool leaf = page.IsLeaf();
    if (!leaf && !InPageRange(k, page.firstChild)) return kCorruption;
    for (size_t i = 0; i < page.count; ++i) {
        const int32_t child = page.Child(i + 1);
        if (leaf ? child != 0 : !InPageRange(k, child)) return kCorruption;
        if (page.Address(i) < 1) return kCorruption;
    }
    return kNoError;
}

void IndexFile::AskForRoots(size_t count) const {
    for (size_t i = 0; i < count; ++i) {
        const int k = static_cast<int>(i);
        if (InPageRange(k, Root(k))) file_.WillNeed(Root(k), PageSize(k));
    }
}

int IndexFile::Store(int k, const IndexPage& page) {
    const int keyLength = BlockInt16(k, index::kKeyLength);
    if (static_cast<int>(page.entries.size()) > 2 * Order(k)) return kCorruption;
    std::vector<uint8_t>& raw = pageWrite_;
    raw.assign(static_cast<size_t>(PageSize(k)), 0);
    raw[index::kPageCount] = static_cast<uint8_t>(page.entries.size());
    PutInt32(raw.data() + index::kPageFirstChild, page.firstChild);
    uint8_t* at = raw.data() + index::kPageEntries;
    for (const IndexEntry& entry : page.entries) {
        std::memcpy(at, entry.key.data(), static_cast<size_t>(keyLength));
        PutInt32(at + keyLength, entry.child);
        PutInt32(at + keyLength + 4, entry.address);
        at += keyLength + index::kEntryOverhead;
    }
    ++version_;
    if (!file_.WriteAt(page.offset, raw.data(), raw.size())) return kDiskWrite;
    IndexPage& cached = pages_[CacheKey(k, page.offset)];
    const size_t before = cached.cost;
    if (&cached != &page) cached = page;
    // Pages grow and shrink in the cache as entries come and go: their cost follows.
    cached.cost = CostOf(cached, keyLength);
    cachedBytes_ = cachedBytes_ - std::min(cachedBytes_, before) + cached.cost;
    cached.lastUse = ++uses_;
    return kNoError;
}

int IndexFile::Allocate(int k, IndexPage*& page) {
    if (!faults::StepAllowed(faults::Step::kAllocation)) return kDiskWrite;
    if (const int error = MarkChanging()) return error;
    const int pageSize = PageSize(k);
    int32_t offset = BlockInt32(k, index::kFirstFreePage);
    if (offset != 0) {
        uint8_t prefix[kFreePagePrefix];
        if (!InPageRange(k, offset)) return kCorruption;
        if (!file_.ReadAt(offset, prefix, sizeof prefix)) return kDiskRead;
        const int32_t next = GetInt32(prefix + sizeof kDeleteMark);
        const int32_t freePages = BlockInt32(k, index::kFreePages);
        if (std::memcmp(prefix, kDeleteMark, sizeof kDeleteMark) != 0 || freePages < 1 ||
            (next != 0 && !InPageRange(k, next))) {
            return kCorruption;
        }
        SetBlockInt32(k, index::kFirstFreePage, next);
        SetBlockInt32(k, index::kFreePages, freePages - 1);
    } else {
        const int32_t end = BlockInt32(0, index::kEndOfFile);
        if (end > INT32_MAX - pageSize) return kOverflow;
        offset = end;
        SetBlockInt32(0, index::kEndOfFile, end + pageSize);
    }
    SetBlockInt32(k, index::kPagesInUse, BlockInt32(k, index::kPagesInUse) + 1);
    std::erase(freed_, CacheKey(k, offset));
    IndexPage& fresh = pages_[CacheKey(k, offset)];
    cachedBytes_ -= std::min(cachedBytes_, fresh.cost);
    fresh = IndexPage{offset, 0, {}};
    page = &fresh;
    return Store(k, fresh);
}

int IndexFile::Free(int k, int32_t offset) {
    if (const int error = MarkChanging()) return error;
    ++version_;
    std::vector<uint8_t>& raw = pageWrite_;
    raw.assign(static_cast<size_t>(PageSize(k)), 0);
    std::memcpy(raw.data(), kDeleteMark, sizeof kDeleteMark);
    PutInt32(raw.data() + sizeof kDeleteMark, BlockInt32(k, index::kFirstFreePage));
    if (!file_.WriteAt(offset, raw.data(), raw.size())) return kDiskWrite;
    freed_.push_back(CacheKey(k, offset));
    SetBlockInt32(k, index::kFirstFreePage, offset);
    SetBlockInt32(k, index::kFreePages, BlockInt32(k, index::kFreePages) + 1);
    SetBlockInt32(k, index::kPagesInUse, BlockInt32(k, index::kPagesInUse) - 1);
    return kNoError;
}

void IndexFile::Forget(int64_t cacheKey) {
    const auto found = pages_.find(cacheKey);
    if (found == pages_.end()) return;
    cachedBytes_ -= std::min(cachedBytes_, found->second.cost);
    pages_.erase(found);
}

int IndexFile::Flush() {
    for (const int64_t key : freed_) Forget(key);
    freed_.clear();
    TrimCache();
    if (!headerDirty_) return kNoError;
    return WriteHeader(changing_ ? kStateChanging : kStateClean);
}

void IndexFile::Committed() {
    committedHeader_ = header_;
    committedChanging_ = changing_;
}

void IndexFile::Discard() {
    header_ = committedHeader_;
    changing_ = committedChanging_;
    headerDirty_ = false;
    pages_.clear();
    cachedBytes_ = 0;
    freed_.clear();
    ++version_;
}

int IndexFile::ReloadHeader() {
    Discard();
    if (!file_.ReadAt(0, header_.data(), header_.size())) return kDiskRead;
    changing_ = BlockInt16(0, index::kState) != kStateClean;
    Committed();
    return kNoError;
}

void IndexFile::TrimCache() {
    // A walk needs only its path, a change a few paths: the rest is kept for speed alone.
    if (cachedBytes_ <= budget_) return;
    // Down to three quarters, so that trimming is rare and each time worth its sort.
    std::vector<std::pair<uint64_t, int64_t>> byUse;
    byUse.reserve(pages_.size());
    for (const auto& [key, page] : pages_) byUse.emplace_back(page.lastUse, key);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [use, key] : byUse) {
        if (cachedBytes_ <= budget_ / 4 * 3) break;
        Forget(key);
    }
}

int IndexFile::WriteHeader(int16_t state) {
    PutInt16(header_.data() + index::kState, state);
    PutInt16(header_.data() + index::kChangeCounter,
             GetInt16(header_.data() + index::kChangeCounter) + 1);
    if (!file_.WriteAt(0, header_.data(), header_.size())) return kDiskWrite;
    headerDirty_ = false;
    return kNoError;
}

int IndexFile::MarkChanging() {
    if (changing_) return kNoError;
    changing_ = true;
    return WriteHeader(kStateChanging);
}

int32_t IndexFile::BlockInt32(int k, int at) const {
    return GetInt32(header_.data() + index::kBlockSize * k + at);
}

void IndexFile::SetBlockInt32(int k, int at, int32_t value) {
    PutInt32(header_.data() + index::kBlockSize * k + at, value);
    headerDirty_ = true;
}

int IndexFile::BlockInt16(int k, int at) const {
    return GetInt16(header_.data() + index::kBlockSize * k + at);
}

int IndexFile::PageSize(int k) const {
    return BlockInt16(k, index::kPageSize);
}

bool IndexFile::InPageRange(int k, int64_t offset) const {
    return offset >= index::kHeaderLength &&
           offset + PageSize(k) <= BlockInt32(0, index::kEndOfFile);
}

}  // namespace tunedex::bt3
