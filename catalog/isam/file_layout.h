#pragma once

// Byte offsets and fixed values of the three files of a file set.

#include <cstdint>

namespace tunedex::bt3 {

constexpr int32_t kVersionMark = 310;
constexpr int16_t kStateClean = 42;     // header last written by a flush or close
constexpr int16_t kStateChanging = 38;  // changes under way
constexpr uint8_t kDeleteMark[5] = {0x1B, 'd', 'e', 'l', 0x1B};
constexpr int kMaxLockEntries = 30;

// Store (".st").
namespace store {
constexpr int kSmallestSlot = 0;
constexpr int kLargestSlot = 2;
constexpr int kGranule = 4;
constexpr int kReserved = 6;
constexpr int kReservedLength = 1024;
constexpr int kFirstSlot = kReserved + kReservedLength;  // 1030
}  // namespace store

// Mapper (".mp").
namespace mapper {
constexpr int kVersion = 0;
constexpr int kHighestAddress = 4;
constexpr int kFirstFreeAddress = 8;
constexpr int kFreeAddressCount = 12;
constexpr int kStoreEnd = 16;
constexpr int kFreeSlotBytes = 20;
constexpr int kState = 24;
constexpr int kSmallestSlot = 30;
constexpr int kLargestSlot = 32;
constexpr int kGranule = 34;
constexpr int kFirstEntry = 36;
constexpr int kReservedLength = 40;
constexpr int kLastSerial = 42;
constexpr int kOpenCount = 48;
constexpr int kOwner = 50;
constexpr int kLockCount = 52;
constexpr int kFreeSlotHeads = 234;
constexpr int kEntrySize = 6;
}  // namespace mapper

// Index file (".nx"): block 0 carries the file's own fields, block k those of index k.
namespace index {
constexpr int kBlockSize = 250;
constexpr int kBlockCount = 10;
constexpr int kHeaderLength = kBlockSize * kBlockCount;  // 2500
constexpr int kVersion = 0;
constexpr int kHeaderLengthField = 4;
constexpr int kIndexCount = 8;
constexpr int kEndOfFile = 12;
constexpr int kState = 18;
constexpr int kBlockCountField = 20;
constexpr int kChangeCounter = 60;
constexpr int kOpenCount = 64;
constexpr int kOwner = 66;
constexpr int kLockCount = 68;
// Within block k (add kBlockSize * k).
constexpr int kPagesInUse = 24;
constexpr int kFreePages = 28;
constexpr int kFirstFreePage = 32;
constexpr int kKeyCount = 36;
constexpr int kRoot = 40;
constexpr int kDistinctCounter = 44;
constexpr int kDuplicates = 48;
constexpr int kDirection = 50;
constexpr int kKeyLength = 52;
constexpr int kKeyType = 54;
constexpr int kOrder = 56;
constexpr int kPageSize = 58;
// Key type bit: the stored key starts with the record's serial number.
constexpr int kSerialPrefix = 0x10;
// Page: entry count, first child, then entries of key, child, record address.
constexpr int kPageCount = 0;
constexpr int kPageFirstChild = 1;
constexpr int kPageEntries = 5;
constexpr int kEntryOverhead = 8;
}  // namespace index

constexpr int PageSizeFor(int order, int keyLength) {
    return 2 * (order * (keyLength + index::kEntryOverhead) + 3);
}

}  // namespace tunedex::bt3
