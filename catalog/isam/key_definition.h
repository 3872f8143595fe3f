#pragma once

// Keys of the indexes: their definitions as the caller gives them and as the store keeps
// them, how a record's stored key is built, and how two stored keys compare.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/isam/bt3.h"

namespace tunedex::bt3 {

struct KeySegment {
    int offset;  // from the first user byte of the record
    int length;
};

struct KeyDefinition {
    int typeWord = 0;  // without kBt3KeySegment
    std::vector<KeySegment> segments;

    int Kind() const { return typeWord & 0x0F; }
    bool Duplicates() const { return (typeWord & kBt3KeyDuplicates) != 0; }
    int Direction() const { return (typeWord & kBt3KeyDescending) ? -1 : 1; }
    int Length() const;
    // One past the last record byte that any segment takes.
    int Extent() const;
    // Entries with equal keys stay distinct through the serial number in front.
    int StoredLength() const { return Length() + (Duplicates() ? 4 : 0); }
    int StoredType() const;

    // The stored key of a record; bytes beyond `length` count as zero.
    std::string Build(const uint8_t* userBytes, int length, int32_t serial) const;
    // The same into `key`, reusing its storage; bytes beyond `length` are taken from
    // `pastEnd` (a stored key) when it is given.
    void BuildInto(std::string& key, const uint8_t* userBytes, int length, int32_t serial,
                   const std::string* pastEnd = nullptr) const;
    // Whether `stored`, an index entry, is the record's key: equal to it as Compare sees it,
    // with the bytes beyond `length` as `stored` holds them, since they belong to no field of
    // the record and another writer may have filled them otherwise. `scratch` is reused.
    bool IsKeyOf(const std::string& stored, const uint8_t* userBytes, int length, int32_t serial,
                 std::string& scratch) const;
    // The smallest stored key with the key fields of `userBytes`, whatever the serial.
    std::string Probe(const uint8_t* userBytes, int length) const;
    // Order of two stored keys: the key fields, then the serial numbers.
    int Compare(const std::string& a, const std::string& b) const;
    // Equal key fields, serial numbers aside.
    bool SameFields(const std::string& a, const std::string& b) const;
};

// Checks a caller's key table; 0 or the error number.
int ParseKeyTable(const Bt3KeyPart* table, int minLength, int maxLength,
                  std::vector<KeyDefinition>& keys);

// The packed form kept in the store's reserved area.
std::vector<uint8_t> PackKeyDefinitions(const std::vector<KeyDefinition>& keys);
// 0 or the error number; `maxLength` is the largest user length of the store.
int UnpackKeyDefinitions(const uint8_t* area, int size, int maxLength,
                         std::vector<KeyDefinition>& keys);

// B-tree order given to index `indexNumber` when the file set is created.
int OrderFor(const KeyDefinition& key, int indexNumber);

}  // namespace tunedex::bt3
