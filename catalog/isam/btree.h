#pragma once

// One index of the index file as a B-tree of order n: every page but the root holds n to 2n
// entries. Every walk down the tree is bounded, so a damaged file with a cycle ends in an
// error instead of a hang.

#include <cstdint>
#include <string>

#include "catalog/isam/index_file.h"
#include "catalog/isam/key_definition.h"

namespace tunedex::bt3 {

class BTree {
public:
    BTree(IndexFile& file, int index, const KeyDefinition& key)
        : file_(file), index_(index), key_(key) {}

    // Enters `key`; kKeyNotInserted when it is present already.
    int Insert(const std::string& key, int32_t address);
    // Removes `key`; kCorruption when it is missing.
    int Remove(const std::string& key);

    // The first entry in key order; `found` is false for an empty index.
    int First(IndexEntry& entry, bool& found);
    // The first entry not below `probe` (or above it, when `strictlyAbove`).
    int Seek(const std::string& probe, bool strictlyAbove, IndexEntry& entry, bool& found);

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

    IndexFile& file_;
    int index_;
    const KeyDefinition& key_;
};

}  // namespace tunedex::bt3
