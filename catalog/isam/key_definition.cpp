/*
 * Turns key definitions between the caller's table, the KeyDefinition form and the packed 16-bit
 * words, and builds and compares the stored keys they describe. ParseKeyTable and
 * UnpackKeyDefinitions both pass what they read through CheckKey, and the comparisons rely on the
 * widths it enforces. BuildInto lays a record's segments end to end, behind a serial number when
 * duplicates are allowed, so that Compare can treat them as one field. Build, Probe and IsKeyOf
 * all go through it and thus agree on the layout.
 */
#include "catalog/isam/key_definition.h"

#include <algorithm>
#include <cstring>

#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/byte_words.h"
#include "catalog/isam/file_layout.h"

namespace tunedex::bt3 {
namespace {

constexpr int kMaxKeys = index::kBlockCount;
constexpr int kMaxKeyLength = 100;
constexpr int kMaxDuplicateKeyLength = 92;
constexpr int kMaxTableTriples = 1000;
constexpr int kFirstIndexOrder = 7;
constexpr int kLargestOrder = 12;
constexpr int kOrderPageLimit = 1800;
constexpr int kFloatKind = 2;

// Each segment must end within `maxLength`, while the key's total length may not pass `minLength`.
// The kind is tested first, so a float key gets its own error number whatever its segments are.
int CheckKey(const KeyDefinition& key, int minLength, int maxLength) {
    const int kind = key.Kind();
    if (kind == kFloatKind) return kFloatKeys;
    if (kind != kBt3KeyText && kind != kBt3KeyInt16 && kind != kBt3KeyInt32 &&
        kind != kBt3KeyBytes) {
        return kBadKeyDefinition;
    }
    for (const KeySegment& segment : key.segments) {
        if (segment.offset < 0 || segment.length < 1 ||
            segment.offset + segment.length > maxLength) {
            return kBadKeyDefinition;
        }
    }
    const int length = key.Length();
    // The serial number comes on top of this limit: a 92-byte key with duplicates is stored in 96
    // bytes.
    const int limit = key.Duplicates() ? kMaxDuplicateKeyLength : kMaxKeyLength;
    if (length > limit || length > minLength) return kBadKeyDefinition;
    // CompareFields reads exactly 2 or 4 bytes for these kinds whatever the length, so another
    // total would be misread. The total may still come from several segments.
    if ((kind == kBt3KeyInt16 && length != 2) || (kind == kBt3KeyInt32 && length != 4)) {
        return kBadKeyDefinition;
    }
    return kNoError;
}

// Texts end at their NUL. Whole words go by while they are equal and hold none: the word
// that differs or ends the text is then looked at byte by byte.
int CompareText(const uint8_t* a, const uint8_t* b, int length) {
    int i = 0;
    // Whole words are read only while eight bytes remain, so nothing past the field is touched: a
    // length of 20 gives two words, then bytes 16 to 19 singly.
    for (; i + 8 <= length; i += 8) {
        const uint64_t x = WordAt(a + i);
        if (x != WordAt(b + i) || HoldsZeroByte(x)) break;
    }
    for (; i < length; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        // Both texts end here, so whatever follows the NUL does not count.
        if (a[i] == 0) return 0;
    }
    return 0;
}

int CompareFields(int kind, const uint8_t* a, const uint8_t* b, int length) {
    switch (kind) {
        case kBt3KeyText: return CompareText(a, b, length);
        case kBt3KeyInt16: {
            const int x = GetInt16(a), y = GetInt16(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case kBt3KeyInt32: {
            const int32_t x = GetInt32(a), y = GetInt32(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        default: {
            const int order = std::memcmp(a, b, static_cast<size_t>(length));
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
    }
}

const uint8_t* Bytes(const std::string& key) {
    return reinterpret_cast<const uint8_t*>(key.data());
}

}  // namespace

int KeyDefinition::Length() const {
    int length = 0;
    for (const KeySegment& segment : segments) length += segment.length;
    return length;
}

int KeyDefinition::Extent() const {
    int extent = 0;
    for (const KeySegment& segment : segments) {
        extent = std::max(extent, segment.offset + segment.length);
    }
    return extent;
}

int KeyDefinition::StoredType() const {
    return Kind() | (Duplicates() ? index::kSerialPrefix : 0);
}

std::string KeyDefinition::Build(const uint8_t* userBytes, int length, int32_t serial) const {
    std::string key;
    BuildInto(key, userBytes, length, serial);
    return key;
}

// `pastEnd` must be StoredLength() bytes long, as it is read at the same positions that are
// written in `key`.
void KeyDefinition::BuildInto(std::string& key, const uint8_t* userBytes, int length,
                              int32_t serial, const std::string* pastEnd) const {
    // Resizing keeps the bytes of an earlier key, so the code below has to write every one of
    // them.
    key.resize(static_cast<size_t>(StoredLength()));
    auto* out = reinterpret_cast<uint8_t*>(key.data());
    const uint8_t* fill = pastEnd ? Bytes(*pastEnd) : nullptr;
    if (Duplicates()) {
        PutInt32(out, serial);
        out += 4;
        if (fill) fill += 4;
    }
    for (const KeySegment& segment : segments) {
        // A segment at offset 10 with length 8 in a 14-byte record has 4 bytes present and 4
        // missing; in a 6-byte record the difference is -4, clamped to 0, and all 8 are missing.
        const int present = std::clamp(length - segment.offset, 0, segment.length);
        const auto missing = static_cast<size_t>(segment.length - present);
        if (present > 0) std::memcpy(out, userBytes + segment.offset, static_cast<size_t>(present));
        if (fill) {
            std::memcpy(out + present, fill + present, missing);
            fill += segment.length;
        } else {
            std::memset(out + present, 0, missing);
        }
        out += segment.length;
    }
}

bool KeyDefinition::IsKeyOf(const std::string& stored, const uint8_t* userBytes, int length,
                            int32_t serial, std::string& scratch) const {
    // An entry of another length cannot be this key, and BuildInto and Compare would read past the
    // end of a shorter one.
    if (stored.size() != static_cast<size_t>(StoredLength())) return false;
    BuildInto(scratch, userBytes, length, serial, &stored);
    return Compare(scratch, stored) == 0;
}

std::string KeyDefinition::Probe(const uint8_t* userBytes, int length) const {
    // Compare puts serials in ascending order even for descending keys, so the lowest value comes
    // first among equal fields in both directions.
    return Build(userBytes, length, INT32_MIN);
}

int KeyDefinition::Compare(const std::string& a, const std::string& b) const {
    const int prefix = Duplicates() ? 4 : 0;
    const int order = CompareFields(Kind(), Bytes(a) + prefix, Bytes(b) + prefix, Length());
    // The direction turns only the order of the fields; the serials below are compared without it.
    if (order != 0 || !Duplicates()) return order * Direction();
    const int32_t x = GetInt32(Bytes(a)), y = GetInt32(Bytes(b));
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool KeyDefinition::SameFields(const std::string& a, const std::string& b) const {
    const int prefix = Duplicates() ? 4 : 0;
    return CompareFields(Kind(), Bytes(a) + prefix, Bytes(b) + prefix, Length()) == 0;
}

int ParseKeyTable(const Bt3KeyPart* table, int minLength, int maxLength,
                  std::vector<KeyDefinition>& keys) {
    keys.clear();
    if (table == nullptr) return kBadArguments;
    for (int i = 0; table[i].offset != -1; ++i) {
        // Stops a table that lacks its closing -1 from being read on without end.
        if (i == kMaxTableTriples) return kBadKeyDefinition;
        const Bt3KeyPart& part = table[i];
        // The flag adds the part to the key before it, so the first part of a table cannot carry
        // it.
        if (part.type & kBt3KeySegment) {
            if (keys.empty()) return kBadKeyDefinition;
        } else {
            if (static_cast<int>(keys.size()) == kMaxKeys) return kBadIndexCount;
            keys.push_back(KeyDefinition{part.type & ~kBt3KeySegment, {}});
        }
        keys.back().segments.push_back({part.offset, part.length});
    }
    if (keys.empty()) return kBadIndexCount;
    // Lengths can be checked only now, when each key has all its segments. After an error `keys`
    // may still hold what was parsed.
    for (const KeyDefinition& key : keys) {
        if (const int error = CheckKey(key, minLength, maxLength)) return error;
    }
    return kNoError;
}

// One key with segments (0, 4) and (10, 8) becomes the words 1, type, 0, 4, 10, 8, -1, -1: the
// first -1 ends the key, the second the list.
std::vector<uint8_t> PackKeyDefinitions(const std::vector<KeyDefinition>& keys) {
    std::vector<uint8_t> packed;
    auto put = [&packed](int value) {
        uint8_t word[2];
        PutInt16(word, value);
        packed.push_back(word[0]);
        packed.push_back(word[1]);
    };
    put(static_cast<int>(keys.size()));
    for (const KeyDefinition& key : keys) {
        put(key.typeWord);
        for (const KeySegment& segment : key.segments) {
            put(segment.offset);
            put(segment.length);
        }
        put(-1);
    }
    put(-1);
    return packed;
}

int UnpackKeyDefinitions(const uint8_t* area, int size, int maxLength,
                         std::vector<KeyDefinition>& keys) {
    keys.clear();
    int at = 0;
    auto next = [&](int& value) {
        if (at + 2 > size) return false;
        value = GetInt16(area + at);
        at += 2;
        return true;
    };
    int count = 0;
    if (!next(count)) return kBadKeyDefinition;
    if (count < 1 || count > kMaxKeys) return kBadIndexCount;
    for (int k = 0; k < count; ++k) {
        KeyDefinition key;
        if (!next(key.typeWord)) return kBadKeyDefinition;
        for (;;) {
            int offset = 0, length = 0;
            if (!next(offset)) return kBadKeyDefinition;
            // Only a word in the offset's place can end the key; a length of -1 is refused by
            // CheckKey.
            if (offset == -1) break;
            if (!next(length)) return kBadKeyDefinition;
            key.segments.push_back({offset, length});
        }
        if (key.segments.empty()) return kBadKeyDefinition;
        // No smaller length is at hand here, so the total is held to `maxLength` as well.
        if (const int error = CheckKey(key, maxLength, maxLength)) return error;
        keys.push_back(key);
    }
    int end = 0;
    // The closing -1 shows that the count matched the keys that were read.
    if (!next(end) || end != -1) return kBadKeyDefinition;
    return kNoError;
}

// Takes the order just below the first whose page passes the limit: if 9 is the first too large,
// the result is 8, and if 5 already is, 4. When 5 to 11 all fit, it is 12.
int OrderFor(const KeyDefinition& key, int indexNumber) {
    if (indexNumber == 0) return kFirstIndexOrder;
    for (int order = 5; order <= 11; ++order) {
        if (PageSizeFor(order, key.StoredLength()) > kOrderPageLimit) return order - 1;
    }
    return kLargestOrder;
}

}  // namespace tunedex::bt3
