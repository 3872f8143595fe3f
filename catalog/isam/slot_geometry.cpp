#include "catalog/isam/slot_geometry.h"

namespace tunedex::bt3 {
namespace {

constexpr int kFallbackGranule = 10;
constexpr int kMaxGranule = 1024;
constexpr int kSmallestMinimum = 9;
constexpr int kCorrectedMinimum = 11;
constexpr int kFallbackLargest = 10000;
constexpr int kMaxLargest = 30000;
constexpr int kSlotOverhead = 6;  // serial number and length word

int RoundUp(int value, int granule) {
    return (value + granule - 1) / granule * granule;
}

}  // namespace

SlotGeometry SlotGeometry::For(int minLength, int maxLength, int granule) {
    if (granule <= 0 || granule > kMaxGranule) granule = kFallbackGranule;
    if (minLength < kSmallestMinimum) minLength = kCorrectedMinimum;
    long largest = static_cast<long>(maxLength) + kSlotOverhead;
    if (largest < minLength || largest > kMaxLargest) largest = kFallbackLargest;
    SlotGeometry geometry;
    geometry.granule = granule;
    geometry.smallest = RoundUp(minLength, granule);
    geometry.largest = RoundUp(static_cast<int>(largest), granule);
    if (geometry.largest < geometry.smallest) geometry.largest = geometry.smallest;
    return geometry;
}

bool SlotGeometry::IsValid() const {
    return granule > 0 && granule <= kMaxGranule && smallest >= granule &&
           smallest % granule == 0 && largest >= smallest && largest % granule == 0 &&
           largest <= kMaxLargest + kMaxGranule;
}

bool SlotGeometry::IsSlotSize(int size) const {
    return size >= smallest && size <= largest && (size - smallest) % granule == 0;
}

int SlotGeometry::SlotFor(int lengthValue) const {
    const int size = RoundUp(lengthValue, granule);
    return size < smallest ? smallest : size;
}

}  // namespace tunedex::bt3
