#pragma once

// The index file (".nx"): ten header blocks, then pages of every index mixed in the order
// they were allocated. Pages are cached decoded within one open, the least recently used
// giving way at the end of a change once the cache outgrows its budget; writes go to the
// file's batch, and Discard forgets the changes of a call that failed.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/cache_budget.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/file_layout.h"
#include "catalog/isam/key_definition.h"
#include "catalog/isam/owner_fields.h"

namespace tunedex::bt3 {

struct IndexEntry {
    std::string key;      // the stored key
    int32_t child = 0;    // page with the keys between this entry and the next
    int32_t address = 0;  // record address
};

struct IndexPage {
    int32_t offset = 0;
    int32_t firstChild = 0;  // page with the keys below the first entry; 0 in a leaf
    std::vector<IndexEntry> entries;
    uint64_t lastUse = 0;  // for the cache
    size_t cost = 0;       // what the cache counts for it

    bool IsLeaf() const { return firstChild == 0; }
    // Child j of m + 1: 0 is the first child, j the child of entry j - 1.
    int32_t Child(size_t j) const { return j == 0 ? firstChild : entries[j - 1].child; }
};

// A page as the file holds it, checked as Load checks pages but neither decoded nor cached:
// a walk along a whole index then holds only the pages of its path.
struct RawPage {
    std::vector<uint8_t> bytes;
    int keyLength = 0;  // stored length
    size_t count = 0;
    int32_t firstChild = 0;

    bool IsLeaf() const { return firstChild == 0; }
    const uint8_t* Key(size_t i) const;
    // As IndexPage::Child.
    int32_t Child(size_t j) const;
    int32_t Address(size_t i) const;
};

class IndexFile {
public:
    // Writes the header of an empty index file; 0 or the error number.
    static int Create(const std::string& path, const std::vector<KeyDefinition>& keys);
    // The fields of index block `block` that its key and order fix.
    static void DescribeIndex(uint8_t* block, const KeyDefinition& key, int order);

    int OpenFile(const std::string& path, bool readOnly);
    // Reads and checks the header against the key definitions; `changing` tells that the
    // file was left in the middle of a change.
    int ReadHeader(const std::vector<KeyDefinition>& keys, bool& changing);
    int Close();

    int Order(int k) const;
    int32_t Root(int k) const;
    int32_t KeyCount(int k) const;
    void SetRoot(int k, int32_t root);
    void AddToKeyCount(int k, int delta);

    // A checked page of index k; the pointer stays valid until the next Flush.
    int Load(int k, int32_t offset, IndexPage*& page);
    // A checked page of index k straight from the file, which always holds what the cache
    // does; `page` is reused.
    int ReadPage(int k, int32_t offset, RawPage& page) const;
    // Asks the kernel for the root pages of the first `count` indexes, all at once; does not
    // wait.
    void AskForRoots(size_t count) const;
    int Store(int k, const IndexPage& page);
    // A new empty page of index k, from its free list or the end of the file.
    int Allocate(int k, IndexPage*& page);
    int Free(int k, int32_t offset);
    int Flush();
    // Drops the least recently used pages once the cache holds more than its budget. Only
    // where no page pointer is held: at the start of a search and at Flush.
    void TrimCache();
    // What the file holds now is the state to return to when a later change fails.
    void Committed();
    // Forgets every change since the last Committed: the file never saw them.
    void Discard();
    // Takes the header again as the file holds it, after a commit that failed and was taken
    // back. 0 or the error number.
    int ReloadHeader();
    // Changes with every page written, allocated or freed: tells whether a path still holds.
    uint64_t Version() const { return version_; }

    DiskFile& File() { return file_; }
    int ReloadSharedFields() { return kOwnerFields.Reload(file_, header_) ? kNoError : kDiskRead; }
    int16_t OpenCount() const { return kOwnerFields.OpenCount(header_); }
    int16_t Owner() const { return kOwnerFields.Owner(header_); }
    void SetOpenCount(int count) { kOwnerFields.SetOpenCount(header_, count); }
    void SetOwner(int16_t owner) { kOwnerFields.SetOwner(header_, owner); }
    int WriteHeader(int16_t state);

private:
    static constexpr OwnerFields kOwnerFields{index::kOpenCount};

    int MarkChanging();
    int32_t BlockInt32(int k, int at) const;
    void SetBlockInt32(int k, int at, int32_t value);
    int BlockInt16(int k, int at) const;
    int PageSize(int k) const;
    bool InPageRange(int k, int64_t offset) const;
    void Forget(int64_t cacheKey);

    DiskFile file_;
    std::vector<uint8_t> header_;
    std::vector<uint8_t> committedHeader_;
    bool committedChanging_ = false;
    std::vector<KeyDefinition> keys_;
    bool changing_ = false;
    bool headerDirty_ = false;
    uint64_t version_ = 0;
    std::unordered_map<int64_t, IndexPage> pages_;
    size_t budget_ = CacheBudgetOfNewOpens().indexPageBytes;
    uint64_t uses_ = 0;
    size_t cachedBytes_ = 0;  // an estimate of what the decoded pages take
    RawPage pageRead_;        // reused for every page loaded
    std::vector<uint8_t> pageWrite_;  // reused for every page stored or freed
    // Freed pages leave the cache only at Flush, so no pointer taken during one change dangles.
    std::vector<int64_t> freed_;
};

}  // namespace tunedex::bt3
