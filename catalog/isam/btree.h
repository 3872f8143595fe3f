#pragma once

// One index of the index file as a B-tree of order n: every page but the root holds n to 2n
// entries. Every walk down the tree is bounded, so a damaged file with a cycle ends in an
// error instead of a hang. A child there may also lead back to a page higher up, which the
// change below may then shorten: a place taken in a page is checked again on the way back.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalog/isam/index_file.h"
#include "catalog/isam/key_definition.h"

namespace tunedex::bt3 {

// Far more levels than 2^31 records need at the smallest order.
constexpr int kMaxTreeDepth = 40;

// Where an entry lies: the pages from the root down, with the child taken in each and, in
// the last, the entry's own place. Holds while the index file's version is unchanged.
struct TreePath {
    std::vector<std::pair<int32_t, size_t>> steps;
    uint64_t version = 0;
};

class BTree {
public:
    BTree(IndexFile& file, int index, const KeyDefinition& key)
        : file_(file), index_(index), key_(key) {}

    // Enters `key`; kKeyNotInserted when it is present already.
    int Insert(const std::string& key, int32_t address);
    // Removes `key`; kCorruption when it is missing.
    int Remove(const std::string& key);
    // Removes the entry that Locate finds for the record at `address`; kCorruption when there
    // is none.
    int RemoveOf(const std::string& key, int32_t address);

    // Searches give the entry found, or null; it stays valid until the index next changes.
    // The first entry in key order.
    int First(const IndexEntry*& entry, TreePath* path = nullptr);
    // The first entry not below `probe` (or above it, when `strictlyAbove`).
    int Seek(const std::string& probe, bool strictlyAbove, const IndexEntry*& entry,
             TreePath* path = nullptr);
    // The entry after the one `path` leads to; `path` then leads to it.
    int Following(TreePath& path, const IndexEntry*& entry);
    // The entry of the record at `address`, whose key as built from the record is `key`.
    // Searched by key; an entry whose stored key differs there (in bytes past the end of a
    // short record, which another writer may have filled) is missed by that search and is
    // then looked for by address, and serial number in an index with duplicates, along the
    // whole index.
    int Locate(const std::string& key, int32_t address, const IndexEntry*& entry,
               TreePath* path = nullptr);
    // Whether the entry that Locate finds for the record at `address` from `key` is already
    // the key of the record's new bytes, as KeyDefinition::IsKeyOf sees it; kCorruption when
    // there is no entry.
    int HoldsKeyOf(const std::string& key, int32_t address, const uint8_t* userBytes, int length,
                   int32_t serial, bool& holds);

private:
    int InsertInto(int32_t offset, const std::string& key, int32_t address, int depth, bool& grew,
                   IndexEntry& up);
    int RemoveFrom(int32_t offset, const std::string& key, int depth, bool& underflow);
    int RemoveLast(int32_t offset, int depth, IndexEntry& last, bool& underflow);
    // Child `j` of the page at `parent` has too few entries: borrow or merge.
    int Rebalance(int32_t parent, size_t j, bool& underflow);
    int CollapseRoot();
    size_t LowerBound(const IndexPage& page, const std::string& key) const;
    size_t UpperBound(const IndexPage& page, const std::string& key) const;
    // Down the first children from the page `path` ends in to a leaf.
    int DescendFirst(int32_t offset, TreePath& path, const IndexEntry*& entry);
    // Locate's slow way: every entry in key order until one is the record's.
    int ScanFor(const std::string& key, int32_t address, const IndexEntry*& entry, TreePath& path);

    IndexFile& file_;
    int index_;
    const KeyDefinition& key_;
};

}  // namespace tunedex::bt3
