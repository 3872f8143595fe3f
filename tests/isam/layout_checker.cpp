/*
 * Reads the store, mapper and index files of a closed set whole into memory and checks their bytes
 * against the layout rules, without calling the library. The work goes in three passes that share
 * one Checker: the store header gives the slot sizes and key definitions, the mapper pass uses
 * them to collect the live records and tile the store with slots, and the index pass compares each
 * tree with those records. A pass starts only if the ones before it reported nothing, since it
 * computes with the values they checked. Findings are gathered as texts in the report.
 */
#include "tests/isam/layout_checker.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace tunedex::testing {
namespace {

using Bytes = std::string;

// A file that cannot be opened gives an empty string, which the size checks and the readers below
// then turn into problems.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Numbers are stored lowest byte first: 36 01 00 00 in hex is 310. Outside the file the result is
// INT32_MIN, a value that fails the comparisons with header fields and the lower bounds on
// offsets.
int32_t I32(const Bytes& b, int64_t at) {
    if (at < 0 || at + 4 > static_cast<int64_t>(b.size())) return INT32_MIN;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[static_cast<size_t>(at + i)]);
    return static_cast<int32_t>(v);
}

// The cast to int16_t makes FF FF come out as -1, the word that ends key definitions.
int I16(const Bytes& b, int64_t at) {
    if (at < 0 || at + 2 > static_cast<int64_t>(b.size())) return INT16_MIN;
    return static_cast<int16_t>(static_cast<uint8_t>(b[static_cast<size_t>(at)]) |
                                static_cast<uint8_t>(b[static_cast<size_t>(at + 1)]) << 8);
}

// The literal is split because d and e are hex digits: written in one piece, the first escape
// would take them in.
const char kMark[] =
    "\x1b"
    "del"
    "\x1b";

// Type bit 0x80 allows duplicates. Such a key is stored with the record's four-byte serial number
// in front, so 18 bytes of fields take 22 in a page.
struct Key {
    int type = 0;
    std::vector<std::pair<int, int>> segments;
    int length = 0;
    bool dup() const { return type & 0x80; }
    int stored() const { return length + (dup() ? 4 : 0); }
};

struct Checker {
    std::string base;
    LayoutReport report;
    Bytes st, mp, nx;
    std::vector<Key> keys;
    int smallest = 0, largest = 0, granule = 0;

    template <class... Parts>
    void Problem(const Parts&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        report.problems.push_back(text.str());
    }

    // A failed check is noted and the caller goes on. Where going on would read nonsense, the
    // caller has to return or break by itself.
    void Expect(bool condition, const std::string& what) {
        if (!condition) Problem(what);
    }

    // Rounds up to a whole number of granules, but never below the smallest slot. With a granule
    // of 64 and a smallest slot of 256, 300 gives 363 / 64 = 5 granules, so 320, while 100 gives
    // 128 and so 256. The granule must not be 0.
    int SlotFor(int lengthValue) const {
        const int size = (lengthValue + granule - 1) / granule * granule;
        return std::max(size, smallest);
    }

    void ReadStore() {
        Expect(st.size() >= 1030, "store shorter than its header");
        if (st.size() < 1030) return;
        smallest = I16(st, 0), largest = I16(st, 2), granule = I16(st, 4);
        // The test of the granule comes first, so that the remainder is not taken with a divisor
        // of 0.
        Expect(granule > 0 && smallest % granule == 0 && largest >= smallest, "slot geometry");
        int at = 6;
        const int count = I16(st, at);
        at += 2;
        // A key is a type word, pairs of offset and length, and a -1; one more -1 ends the block.
        // The words 1, 1, 2, 18, -1, -1 thus define one key of type 1 with 18 bytes from offset 2.
        for (int k = 0; k < count && k < 10; ++k) {
            Key key;
            key.type = I16(st, at);
            at += 2;
            // The limit of 1030 ends the loop in a header where the -1 is missing.
            while (I16(st, at) != -1 && at < 1030) {
                key.segments.emplace_back(I16(st, at), I16(st, at + 2));
                key.length += I16(st, at + 2);
                at += 4;
            }
            at += 2;
            keys.push_back(key);
        }
        Expect(I16(st, at) == -1, "key definition block not ended by -1");
    }

    // Gives the bytes that an index page must hold for the record. A segment that reaches past the
    // end of a shorter record is filled up with NULs.
    std::string BuildKey(const Key& key, const CheckedRecord& record) const {
        std::string out;
        if (key.dup()) {
            out.resize(4);
            for (int i = 0; i < 4; ++i)
                out[static_cast<size_t>(i)] = static_cast<char>(record.serial >> (8 * i));
        }
        for (const auto& [offset, length] : key.segments) {
            for (int i = 0; i < length; ++i) {
                const size_t at = static_cast<size_t>(offset + i);
                out += at < record.userBytes.size() ? record.userBytes[at] : '\0';
            }
        }
        return out;
    }

    // Type 1 compares as text up to the first NUL, other types compare all bytes. The descending
    // bit 0x40 turns round the order of the fields alone: equal fields go by rising serial number
    // in both directions.
    int CompareKeys(const Key& key, const std::string& a, const std::string& b) const {
        const size_t p = key.dup() ? 4 : 0;
        int order = 0;
        if ((key.type & 0x0F) == 1) {
            order = std::strncmp(a.c_str() + p, b.c_str() + p, static_cast<size_t>(key.length));
        } else {
            order = std::memcmp(a.data() + p, b.data() + p, static_cast<size_t>(key.length));
        }
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
        if (key.type & 0x40) order = -order;
        if (order != 0 || !key.dup()) return order;
        const int32_t x = I32(a, 0), y = I32(b, 0);
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    void CheckMapperAndSlots() {
        const int classes = (largest - smallest) / granule + 1;
        // Slots of 256 to 5056 bytes in steps of 64 make 76 classes, and the entries then start at
        // 234 + 304 = 538.
        const int firstEntry = 234 + 4 * classes;
        Expect(I32(mp, 0) == 310, "mapper version mark");
        Expect(I16(mp, 24) == 42, "mapper state word not 42");
        Expect(I16(mp, 30) == smallest && I16(mp, 32) == largest && I16(mp, 34) == granule,
               "mapper slot geometry differs from the store's");
        Expect(I32(mp, 36) == firstEntry, "mapper entry-1 offset");
        Expect(I16(mp, 40) == 1024, "reserved area length");
        Expect(I16(mp, 48) == 0 && I16(mp, 50) == 0 && I16(mp, 52) == 0,
               "mapper open count, owner or lock count not 0 after close");
        const int32_t highest = I32(mp, 4), firstFree = I32(mp, 8), freeCount = I32(mp, 12);
        const int32_t storeEnd = I32(mp, 16), freeBytes = I32(mp, 20);
        report.lastSerial = I32(mp, 42);
        // The product is taken in 64 bits, since a damaged highest address times 6 may not fit in
        // 32.
        Expect(static_cast<int64_t>(mp.size()) >= firstEntry + int64_t{highest} * 6,
               "mapper shorter than its entries");
        Expect(storeEnd <= static_cast<int32_t>(st.size()), "store end beyond the store file");

        std::map<int32_t, int> slots;  // offset -> size, live and free
        std::set<int32_t> freeAddresses;
        std::set<int32_t> serials;
        for (int32_t a = 1; a <= highest; ++a) {
            const int64_t at = firstEntry + int64_t{a - 1} * 6;
            const int32_t offset = I32(mp, at);
            const int lengthValue = I16(mp, at + 4);
            // Length 0 marks a free entry. Its offset field is then the next free address, which
            // the chain walk below follows.
            if (lengthValue == 0) {
                freeAddresses.insert(a);
                continue;
            }
            const int size = SlotFor(lengthValue);
            // A live slot repeats its own size in its first two bytes, which ties the mapper's
            // length to the store.
            if (offset < 1030 || offset + size > storeEnd || I16(st, offset) != size) {
                Problem("record ", a, ": slot at ", offset, " does not hold size ", size);
                continue;
            }
            slots[offset] = size;
            CheckedRecord record;
            record.serial = I32(st, offset + 2);
            // The length in the mapper counts the slot's first six bytes too, the size and the
            // serial number.
            record.userBytes =
                st.substr(static_cast<size_t>(offset) + 6, static_cast<size_t>(lengthValue - 6));
            Expect(record.serial >= 1 && record.serial <= report.lastSerial,
                   "serial beyond counter");
            // This also finds two entries that name one slot: both read the same serial number
            // there, while the map of slots would just keep one of them.
            Expect(serials.insert(record.serial).second, "serial number used twice");
            report.records[a] = record;
        }
        Expect(highest - freeCount == static_cast<int32_t>(report.records.size()),
               "record count differs from live entries");
        // Free-address list: every free entry once, in a chain without cycles.
        std::set<int32_t> chained;
        // An address is tested before its entry is read for the next step. The insert fails on an
        // address met before, so a cycle ends the walk.
        for (int32_t a = firstFree; a != 0; a = I32(mp, firstEntry + int64_t{a - 1} * 6)) {
            if (a < 1 || a > highest || !freeAddresses.count(a) || !chained.insert(a).second) {
                Problem("free-address list broken at ", a);
                break;
            }
        }
        Expect(chained == freeAddresses && static_cast<int32_t>(chained.size()) == freeCount,
               "free-address list does not hold exactly the free entries");
        // Free-slot lists by class, their byte count, and the store tiled by all slots.
        int64_t listed = 0;
        for (int k = 0; k < classes; ++k) {
            const int size = smallest + k * granule;
            int steps = 0;
            // The link follows the two bytes of size and the five of the mark. Accepted slots join
            // the map, so a live slot, a slot of another list or a cycle is caught by slots.count.
            // The range is tested first because compare throws for a position past the end of the
            // string.
            for (int32_t offset = I32(mp, 234 + 4 * k); offset != 0; offset = I32(st, offset + 7)) {
                if (offset < 1030 || offset + size > storeEnd ||
                    st.compare(static_cast<size_t>(offset) + 2, 5, kMark) != 0 ||
                    slots.count(offset) || ++steps > 1000000) {
                    Problem("free-slot list of class ", k, " broken at ", offset);
                    break;
                }
                slots[offset] = size;
                listed += size;
            }
        }
        Expect(listed == freeBytes, "free-slot byte count differs from the listed slots");
        // The map is sorted by offset, so each slot must start where the one before ended: after a
        // slot of 256 bytes at 1030 comes 1286. A gap and an overlap both show as a different
        // offset.
        int64_t expected = 1030;
        for (const auto& [offset, size] : slots) {
            if (offset != expected) {
                Problem("store not tiled by slots at ", expected, " (next slot ", offset, ")");
                break;
            }
            expected += size;
        }
        Expect(slots.empty() ? storeEnd == 1030 : expected == storeEnd,
               "slots do not end at the store end");
    }

    // What one tree's walk carries through the recursion. The page map is shared by all indexes,
    // so a page that hangs in two trees is found as well; leafDepth is set by the first leaf
    // reached.
    struct Walk {
        int keyIndex;
        int order;
        int pageSize;
        int keyLength;
        std::vector<std::pair<std::string, int32_t>> entries;
        std::map<int32_t, int>* pages;
        int leafDepth = -1;
    };

    // Visits the first child, then each entry followed by its own child, so the entries come out
    // in key order: a root with one key gives the left page, the key, the right page.
    void WalkPage(Walk& walk, int32_t offset, int depth, bool root) {
        const int32_t end = I32(nx, 12);
        if (offset < 2500 || offset + walk.pageSize > end || depth > 40) {
            Problem("index ", walk.keyIndex, ": page offset ", offset, " out of range");
            return;
        }
        // Noting the page before going down stops a walk that would come back to it.
        if (!walk.pages->emplace(offset, walk.pageSize).second) {
            Problem("index ", walk.keyIndex, ": page ", offset, " used twice");
            return;
        }
        const int m = static_cast<uint8_t>(nx[static_cast<size_t>(offset)]);
        const int n = walk.order;
        // With order 7 a page holds 7 to 14 entries, a root 1 to 14. A wrong count does not stop
        // the walk; the loop below is capped at 2 * n instead.
        if (m > 2 * n || m < (root ? 1 : n)) {
            Problem("index ", walk.keyIndex, ": page ", offset, " holds ", m, " entries");
        }
        const int32_t firstChild = I32(nx, offset + 1);
        const bool leaf = firstChild == 0;
        if (leaf) {
            if (walk.leafDepth < 0) walk.leafDepth = depth;
            Expect(walk.leafDepth == depth, "leaves at different depths");
        } else {
            WalkPage(walk, firstChild, depth + 1, false);
        }
        for (int i = 0; i < m && i < 2 * n; ++i) {
            // Behind the count byte and the first child, an entry is the stored key, its child
            // pointer and the record's address, the last two of four bytes each.
            const int64_t at = offset + 5 + int64_t{i} * (walk.keyLength + 8);
            const int32_t child = I32(nx, at + walk.keyLength);
            walk.entries.emplace_back(
                nx.substr(static_cast<size_t>(at), static_cast<size_t>(walk.keyLength)),
                I32(nx, at + walk.keyLength + 4));
            if (leaf)
                Expect(child == 0, "leaf entry with a child");
            else
                WalkPage(walk, child, depth + 1, false);
        }
    }

    void CheckIndexes() {
        Expect(nx.size() >= 2500, "index file shorter than its header");
        if (nx.size() < 2500) return;
        Expect(I32(nx, 0) == 310 && I32(nx, 4) == 2500 && I16(nx, 20) == 10, "index file header");
        Expect(I32(nx, 8) == static_cast<int32_t>(keys.size()), "number of indexes");
        Expect(I16(nx, 18) == 42, "index file state word not 42");
        Expect(I16(nx, 64) == 0 && I16(nx, 66) == 0 && I16(nx, 68) == 0,
               "index open count, owner or lock count not 0 after close");
        const int32_t end = I32(nx, 12);
        Expect(end == static_cast<int32_t>(nx.size()), "index end of file differs from its length");
        std::map<int32_t, int> pages;
        for (size_t k = 0; k < keys.size(); ++k) {
            const Key& key = keys[k];
            const int64_t b = 250 * static_cast<int64_t>(k);
            // Index 0 has the fixed order 7. For the others it is the largest order whose page
            // stays within 1800 bytes, or 12 when 11 still fits. A stored key of 76 bytes gives
            // 1686 for order 10 and 1854 for 11, so 10.
            int order = 12;
            if (k == 0)
                order = 7;
            else {
                for (int n = 5; n <= 11; ++n) {
                    if (2 * (n * (key.stored() + 8) + 3) > 1800) {
                        order = n - 1;
                        break;
                    }
                }
            }
            // For order 7 and 18 stored bytes this is 2 * (7 * 26 + 3) = 370, one byte more than
            // the 5 + 14 * 26 in use.
            const int pageSize = 2 * (order * (key.stored() + 8) + 3);
            Expect(I16(nx, b + 48) == (key.dup() ? 1 : 0) &&
                       I16(nx, b + 50) == ((key.type & 0x40) ? -1 : 1) &&
                       I16(nx, b + 52) == key.stored() &&
                       I16(nx, b + 54) == ((key.type & 0x0F) | (key.dup() ? 0x10 : 0)) &&
                       I16(nx, b + 56) == order && I16(nx, b + 58) == pageSize,
                   "index block " + std::to_string(k) + " fields");
            Walk walk{static_cast<int>(k), order, pageSize, key.stored(), {}, &pages};
            // The map already holds the pages of earlier indexes, so the growth during the walk is
            // what this index uses. A root of 0 is an empty tree.
            std::map<int32_t, int> before = pages;
            if (I32(nx, b + 40) != 0) WalkPage(walk, I32(nx, b + 40), 0, true);
            const auto used = static_cast<int32_t>(pages.size() - before.size());
            Expect(I32(nx, b + 24) == used, "pages in use of index " + std::to_string(k));
            Expect(I32(nx, b + 36) == static_cast<int32_t>(walk.entries.size()) &&
                       walk.entries.size() == report.records.size(),
                   "key count of index " + std::to_string(k));
            std::vector<int32_t> order_;
            std::set<int32_t> seen;
            for (size_t i = 0; i < walk.entries.size(); ++i) {
                const auto& [stored, address] = walk.entries[i];
                // Equal neighbours are wrong as well: with duplicates the serial numbers set them
                // apart, and without them no two keys may be alike.
                if (i > 0 && CompareKeys(key, walk.entries[i - 1].first, stored) >= 0) {
                    Problem("index ", k, ": keys out of order at entry ", i);
                }
                const auto record = report.records.find(address);
                // With no address missing or repeated, and as many entries as records, the index
                // holds each record exactly once.
                if (record == report.records.end() || !seen.insert(address).second) {
                    Problem("index ", k, ": entry for missing or repeated record ", address);
                } else if (BuildKey(key, record->second) != stored) {
                    Problem("index ", k, ": entry key differs from record ", address);
                }
                order_.push_back(address);
            }
            report.indexOrder.push_back(order_);
            int32_t freeCount = 0;
            // A free page starts with the mark itself, so its link is at + 5, not + 7 as in a
            // slot. The emplace fails for a page that a tree or a list already holds, which also
            // ends a cycle.
            for (int32_t offset = I32(nx, b + 32); offset != 0; offset = I32(nx, offset + 5)) {
                if (offset < 2500 || offset + pageSize > end ||
                    nx.compare(static_cast<size_t>(offset), 5, kMark) != 0 ||
                    !pages.emplace(offset, pageSize).second) {
                    Problem("free-page list of index ", k, " broken at ", offset);
                    break;
                }
                ++freeCount;
            }
            Expect(I32(nx, b + 28) == freeCount, "free pages of index " + std::to_string(k));
        }
        // Pages of different indexes may lie between each other, so the tiling can be tested only
        // when the trees and free lists of all of them are in the map.
        int64_t expected = 2500;
        for (const auto& [offset, size] : pages) {
            if (offset != expected) {
                Problem("index file not tiled by pages at ", expected);
                break;
            }
            expected += size;
        }
        Expect(expected == end, "pages do not end at the index end of file");
    }
};

}  // namespace

LayoutReport CheckLayout(const std::string& baseName) {
    Checker checker;
    checker.st = ReadAll(baseName + ".st");
    checker.mp = ReadAll(baseName + ".mp");
    checker.nx = ReadAll(baseName + ".nx");
    checker.ReadStore();
    // SlotFor divides by the granule and the index pass builds its keys from the definitions and
    // records, so a pass with findings ends the check. The report then holds what was gathered up
    // to there.
    if (checker.report.problems.empty()) checker.CheckMapperAndSlots();
    if (checker.report.problems.empty()) checker.CheckIndexes();
    return checker.report;
}

}  // namespace tunedex::testing
