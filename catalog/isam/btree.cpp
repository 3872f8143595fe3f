/*
 * Keeps each index as a B-tree of pages, with record addresses held in entries on inner pages as
 * well as leaves. Changes recurse down from the root and repair on the way back: an overfull page
 * splits and sends an entry up, a page left too short borrows from or merges with a neighbour.
 * Searches instead go down in a loop and note each page in a TreePath, from which Following walks
 * on without a new search. Entry pointers handed out point into loaded pages, so callers copy what
 * they need before a change or a further step. A failure midway undoes nothing here; the callers'
 * change scope has to drop the writes.
 */
#include "catalog/isam/btree.h"

#include <utility>

#include "catalog/isam/bt3_errors.h"

namespace tunedex::bt3 {

// Gives the index of the first entry not below key, or the entry count if all are below. The same
// number picks the child to go down to: with 10, 20, 30 on the page, 20 gives 1, 25 gives 2 and 35
// gives 3, the child after the last entry.
size_t BTree::LowerBound(const IndexPage& page, const std::string& key) const {
    size_t low = 0, high = page.entries.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (key_.Compare(page.entries[middle].key, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Differs from LowerBound on an equal key, which it passes: with 10, 20, 30 on the page, 20 gives
// 2 here. A strict Seek thus lands behind the probe.
size_t BTree::UpperBound(const IndexPage& page, const std::string& key) const {
    size_t low = 0, high = page.entries.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (key_.Compare(page.entries[middle].key, key) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// A root of 0 means an empty index, whose first entry makes a leaf root. The key count goes up
// after all pages are stored, so a refused key does not change it.
int BTree::Insert(const std::string& key, int32_t address) {
    const int32_t root = file_.Root(index_);
    if (root == 0) {
        IndexPage* page = nullptr;
        if (const int error = file_.Allocate(index_, page)) return error;
        page->entries.push_back(IndexEntry{key, 0, address});
        if (const int error = file_.Store(index_, *page)) return error;
        file_.SetRoot(index_, page->offset);
    } else {
        bool grew = false;
        IndexEntry up;
        if (const int error = InsertInto(root, key, address, 0, grew, up)) return error;
        if (grew) {
            IndexPage* page = nullptr;
            if (const int error = file_.Allocate(index_, page)) return error;
            // The old root keeps its place as the left half and the entry sent up leads to the
            // right half. This is how the tree gains a level, and why a root may hold a single
            // entry.
            page->firstChild = root;
            page->entries.push_back(std::move(up));
            if (const int error = file_.Store(index_, *page)) return error;
            file_.SetRoot(index_, page->offset);
        }
    }
    file_.AddToKeyCount(index_, 1);
    return kNoError;
}

// Sets grew when the page at offset was split; up is then the entry the caller must put into the
// page above, with the new right half as its child. Without a split, up means nothing.
int BTree::InsertInto(int32_t offset, const std::string& key, int32_t address, int depth,
                      bool& grew, IndexEntry& up) {
    if (depth > kMaxTreeDepth) return kCorruption;
    IndexPage* page = nullptr;
    if (const int error = file_.Load(index_, offset, page)) return error;
    const size_t at = LowerBound(*page, key);
    // Equal keys are refused on the way down, on inner pages too, before any page is changed, so
    // kKeyNotInserted leaves the tree as it was.
    if (at < page->entries.size() && key_.Compare(page->entries[at].key, key) == 0) {
        return kKeyNotInserted;
    }
    // A leaf takes the new entry; a page above only the one a split below sends up.
    IndexEntry entry;
    if (page->IsLeaf()) {
        entry = IndexEntry{key, 0, address};
    } else {
        bool childGrew = false;
        if (const int error =
                InsertInto(page->Child(at), key, address, depth + 1, childGrew, entry)) {
            return error;
        }
        if (!childGrew) {
            grew = false;
            return kNoError;
        }
        // With a damaged child link the recursion can come back to this very page and split it, so
        // the position found before may now lie past its end.
        if (at > page->entries.size()) return kCorruption;  // shortened below
    }
    page->entries.insert(page->entries.begin() + static_cast<long>(at), std::move(entry));
    const size_t order = static_cast<size_t>(file_.Order(index_));
    if (page->entries.size() <= 2 * order) {
        grew = false;
        return file_.Store(index_, *page);
    }
    IndexPage* right = nullptr;
    if (const int error = file_.Allocate(index_, right)) return error;
    // The page holds 2 * order + 1 entries here, and the middle one goes up. With order 2, entries
    // 0 and 1 stay, 2 goes up, and 3 and 4 move right. The subtree behind the middle entry becomes
    // the right page's first child, which must be copied before up.child is pointed at the right
    // page.
    up = std::move(page->entries[order]);
    right->firstChild = up.child;
    right->entries.assign(
        std::make_move_iterator(page->entries.begin() + static_cast<long>(order) + 1),
        std::make_move_iterator(page->entries.end()));
    page->entries.resize(order);
    up.child = right->offset;
    grew = true;
    if (const int error = file_.Store(index_, *right)) return error;
    return file_.Store(index_, *page);
}

// Finds the entry by comparing keys alone, without an address, so the key must compare equal to
// the stored one. Callers with a record's key and address use RemoveOf.
int BTree::Remove(const std::string& key) {
    const int32_t root = file_.Root(index_);
    if (root == 0) return kCorruption;
    bool underflow = false;
    if (const int error = RemoveFrom(root, key, 0, underflow)) return error;
    file_.AddToKeyCount(index_, -1);
    return underflow ? CollapseRoot() : kNoError;
}

// Locate may find the entry by address although its stored key differs from key. Removal therefore
// goes by the stored key, which Remove can find again.
int BTree::RemoveOf(const std::string& key, int32_t address) {
    const IndexEntry* entry = nullptr;
    if (const int error = Locate(key, address, entry)) return error;
    if (entry == nullptr) return kCorruption;
    const std::string stored = entry->key;  // the page holding it changes below
    return Remove(stored);
}

// Called when the root has fewer than order entries, which a root may have. Only an empty one is
// replaced, by its first child, and the tree loses a level.
int BTree::CollapseRoot() {
    const int32_t root = file_.Root(index_);
    IndexPage* page = nullptr;
    if (const int error = file_.Load(index_, root, page)) return error;
    if (!page->entries.empty()) return kNoError;
    file_.SetRoot(index_, page->firstChild);
    return file_.Free(index_, root);
}

// Sets underflow when the page at offset ends with fewer than order entries. The page itself does
// not mend that: the caller, which knows its neighbours, does so through Rebalance.
int BTree::RemoveFrom(int32_t offset, const std::string& key, int depth, bool& underflow) {
    if (depth > kMaxTreeDepth) return kCorruption;
    IndexPage* page = nullptr;
    if (const int error = file_.Load(index_, offset, page)) return error;
    const size_t at = LowerBound(*page, key);
    const bool here = at < page->entries.size() && key_.Compare(page->entries[at].key, key) == 0;
    const size_t order = static_cast<size_t>(file_.Order(index_));
    if (page->IsLeaf()) {
        if (!here) return kCorruption;
        page->entries.erase(page->entries.begin() + static_cast<long>(at));
        underflow = page->entries.size() < order;
        return file_.Store(index_, *page);
    }
    bool childUnderflow = false;
    if (here) {
        // Replaced by its predecessor, the last entry below its left child.
        IndexEntry last;
        if (const int error = RemoveLast(page->Child(at), depth + 1, last, childUnderflow)) {
            return error;
        }
        if (at >= page->entries.size()) return kCorruption;  // shortened below
        // Only key and address are taken over. The entry keeps its own child, since the subtree to
        // its right has not changed.
        page->entries[at].key = std::move(last.key);
        page->entries[at].address = last.address;
        if (const int error = file_.Store(index_, *page)) return error;
    } else if (const int error = RemoveFrom(page->Child(at), key, depth + 1, childUnderflow)) {
        return error;
    }
    underflow = false;
    return childUnderflow ? Rebalance(offset, at, underflow) : kNoError;
}

// Takes the greatest entry below offset out of its leaf, following the last child on each page,
// and hands it over in last. Shortages are mended on the way back as in RemoveFrom.
int BTree::RemoveLast(int32_t offset, int depth, IndexEntry& last, bool& underflow) {
    if (depth > kMaxTreeDepth) return kCorruption;
    IndexPage* page = nullptr;
    if (const int error = file_.Load(index_, offset, page)) return error;
    if (page->entries.empty()) return kCorruption;
    const size_t order = static_cast<size_t>(file_.Order(index_));
    if (page->IsLeaf()) {
        last = std::move(page->entries.back());
        page->entries.pop_back();
        underflow = page->entries.size() < order;
        return file_.Store(index_, *page);
    }
    const size_t j = page->entries.size();
    bool childUnderflow = false;
    if (const int error = RemoveLast(page->Child(j), depth + 1, last, childUnderflow)) return error;
    underflow = false;
    return childUnderflow ? Rebalance(offset, j, underflow) : kNoError;
}

// Mends child j of the parent, which has become too short, and sets underflow if the parent is now
// too short itself. The right neighbour helps, or the left one when j is the last child.
int BTree::Rebalance(int32_t parentOffset, size_t j, bool& underflow) {
    IndexPage* parent = nullptr;
    if (const int error = file_.Load(index_, parentOffset, parent)) return error;
    const size_t order = static_cast<size_t>(file_.Order(index_));
    const size_t m = parent->entries.size();
    if (j > m) return kCorruption;  // shortened below
    // A page without entries has one child and so no neighbour to help; the shortage is passed up.
    if (m == 0) {
        underflow = true;
        return kNoError;
    }
    // The short page and its neighbour, left and right of separator s.
    const size_t s = j < m ? j : j - 1;
    IndexPage* left = nullptr;
    IndexPage* right = nullptr;
    if (const int error = file_.Load(index_, parent->Child(s), left)) return error;
    if (const int error = file_.Load(index_, parent->Child(s + 1), right)) return error;
    // Damaged links could make two of these the same page, or pair a leaf with an inner page. This
    // is checked before anything moves between them.
    if (left == right || left == parent || right == parent || left->IsLeaf() != right->IsLeaf()) {
        return kCorruption;
    }
    IndexEntry& separator = parent->entries[s];
    const bool shortIsLeft = s == j;
    IndexPage* lender = shortIsLeft ? right : left;
    // A neighbour with more than order entries can spare one. It moves by way of the parent: the
    // separator comes down to the short page and the lender's nearest entry takes its place, which
    // keeps the keys in order.
    if (lender->entries.size() > order) {
        if (shortIsLeft) {
            IndexEntry& first = right->entries.front();
            left->entries.push_back(
                IndexEntry{separator.key, right->firstChild, separator.address});
            separator.key = std::move(first.key);
            separator.address = first.address;
            // The lent entry goes up without its child, which becomes the right page's first
            // child. The old first child has already gone left with the separator.
            right->firstChild = first.child;
            right->entries.erase(right->entries.begin());
        } else {
            IndexEntry& last = left->entries.back();
            right->entries.insert(right->entries.begin(),
                                  IndexEntry{separator.key, right->firstChild, separator.address});
            right->firstChild = last.child;
            separator.key = std::move(last.key);
            separator.address = last.address;
            left->entries.pop_back();
        }
        underflow = false;
        if (const int error = file_.Store(index_, *left)) return error;
        if (const int error = file_.Store(index_, *right)) return error;
        return file_.Store(index_, *parent);
    }
    // Merge: left, the separator and right make one page of at most 2n entries.
    left->entries.push_back(IndexEntry{separator.key, right->firstChild, separator.address});
    for (IndexEntry& entry : right->entries) left->entries.push_back(std::move(entry));
    const int32_t freed = right->offset;
    // Erasing the separator also drops the parent's link to the right page, which can then be
    // freed. The reference separator must not be used after this.
    parent->entries.erase(parent->entries.begin() + static_cast<long>(s));
    underflow = parent->entries.size() < order;
    if (const int error = file_.Store(index_, *left)) return error;
    if (const int error = file_.Store(index_, *parent)) return error;
    return file_.Free(index_, freed);
}

// Leaves the path at the lowest entry, or empty with a null entry for an empty index.
int BTree::First(const IndexEntry*& entry, TreePath* path) {
    file_.TrimCache();
    TreePath local;
    TreePath& taken = path ? *path : local;
    taken.steps.clear();
    taken.version = file_.Version();
    entry = nullptr;
    const int32_t root = file_.Root(index_);
    return root == 0 ? kNoError : DescendFirst(root, taken, entry);
}

int BTree::DescendFirst(int32_t offset, TreePath& path, const IndexEntry*& entry) {
    for (;;) {
        // The path's length serves as the depth, so a loop of child links ends in an error. This
        // also holds when Following goes down from the middle of a tree.
        if (path.steps.size() > kMaxTreeDepth) return kCorruption;
        IndexPage* page = nullptr;
        if (const int error = file_.Load(index_, offset, page)) return error;
        if (page->entries.empty()) return kCorruption;
        path.steps.emplace_back(offset, 0);
        if (page->IsLeaf()) {
            entry = &page->entries.front();
            return kNoError;
        }
        offset = page->firstChild;
    }
}

// Finds the first entry not below probe, or the first above it if strictlyAbove. No such entry is
// not an error: entry is null and the path empty. On an error entry may already be set, so callers
// must test the error first.
int BTree::Seek(const std::string& probe, bool strictlyAbove, const IndexEntry*& entry,
                TreePath* path) {
    file_.TrimCache();
    TreePath local;
    TreePath& taken = path ? *path : local;
    taken.steps.clear();
    taken.version = file_.Version();
    entry = nullptr;
    size_t candidateDepth = 0;
    int32_t offset = file_.Root(index_);
    for (size_t depth = 0; offset != 0; ++depth) {
        if (depth > kMaxTreeDepth) return kCorruption;
        IndexPage* page = nullptr;
        if (const int error = file_.Load(index_, offset, page)) return error;
        const size_t at = strictlyAbove ? UpperBound(*page, probe) : LowerBound(*page, probe);
        taken.steps.emplace_back(offset, at);
        if (at < page->entries.size()) {
            // A candidate found deeper lies nearer to the probe and replaces the one above. For
            // 15, a root of 10, 20 offers 20; a child of 12, 17 then gives 17, while a child of
            // 12, 14 offers nothing and 20 stands.
            entry = &page->entries[at];
            candidateDepth = depth;
            if (!strictlyAbove && key_.Compare(entry->key, probe) == 0) break;
        }
        offset = page->IsLeaf() ? 0 : page->Child(at);
    }
    // Cuts off the pages searched below the candidate, so that the last step names the entry's own
    // page and position, as Following expects.
    taken.steps.resize(entry ? candidateDepth + 1 : 0);
    return kNoError;
}

// Moves path on by one entry. It does not compare the path's version with the index, so the caller
// must do that before using a kept path. At the end the path is left empty, and a further call
// reports the end again.
int BTree::Following(TreePath& path, const IndexEntry*& entry) {
    file_.TrimCache();
    entry = nullptr;
    if (path.steps.empty()) return kNoError;
    auto& [offset, at] = path.steps.back();
    IndexPage* page = nullptr;
    if (const int error = file_.Load(index_, offset, page)) return error;
    if (at >= page->entries.size()) return kCorruption;
    if (!page->IsLeaf()) {
        ++at;  // now the child after the entry
        return DescendFirst(page->Child(at), path, entry);
    }
    if (at + 1 < page->entries.size()) {
        entry = &page->entries[++at];
        return kNoError;
    }
    // Up to the first page whose child taken has an entry after it.
    path.steps.pop_back();
    while (!path.steps.empty()) {
        auto& [parentOffset, child] = path.steps.back();
        IndexPage* parent = nullptr;
        if (const int error = file_.Load(index_, parentOffset, parent)) return error;
        // Child number i lies just before entry i, so the child index kept in the step is also the
        // position of the next entry. After the last child there is none, and the search goes up
        // another page.
        if (child < parent->entries.size()) {
            entry = &parent->entries[child];
            return kNoError;
        }
        path.steps.pop_back();
    }
    return kNoError;
}

// Finds the entry of one particular record. If the search by key does not end at it, the whole
// index may be walked, since the stored key can differ from the one given. Not found is a null
// entry without an error.
int BTree::Locate(const std::string& key, int32_t address, const IndexEntry*& entry,
                  TreePath* path) {
    TreePath local;
    TreePath& taken = path ? *path : local;
    if (const int error = Seek(key, false, entry, &taken)) return error;
    if (entry != nullptr && entry->address == address && key_.Compare(entry->key, key) == 0) {
        return kNoError;
    }
    return ScanFor(key, address, entry, taken);
}

// Uses key, the record's old key, just to find the entry. What is tested against the new record's
// bytes is the key as stored, so that Write can leave a fitting entry in place.
int BTree::HoldsKeyOf(const std::string& key, int32_t address, const uint8_t* userBytes, int length,
                      int32_t serial, bool& holds) {
    const IndexEntry* entry = nullptr;
    if (const int error = Locate(key, address, entry)) return error;
    if (entry == nullptr) return kCorruption;
    std::string scratch;
    holds = key_.IsKeyOf(entry->key, userBytes, length, serial, scratch);
    return kNoError;
}

int BTree::ScanFor(const std::string& key, int32_t address, const IndexEntry*& entry,
                   TreePath& path) {
    // In an index with duplicates the serial number in front tells the record's entry.
    const size_t serialLength = key_.Duplicates() ? 4 : 0;
    std::string previous;
    int error = First(entry, &path);
    while (error == kNoError && entry != nullptr) {
        // Without duplicates serialLength is 0, the comparison of keys is between empty parts, and
        // the address alone decides.
        if (entry->address == address &&
            entry->key.compare(0, serialLength, key, 0, serialLength) == 0) {
            return kNoError;
        }
        // Keys grow along the index, so a damaged tree cannot keep the scan going for ever.
        if (!previous.empty() && key_.Compare(entry->key, previous) <= 0) return kCorruption;
        previous = entry->key;
        error = Following(path, entry);
    }
    entry = nullptr;
    return error;
}

}  // namespace tunedex::bt3
