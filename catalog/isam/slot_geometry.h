#pragma once

// Slot sizes of a store: every slot is a multiple of the granule between the smallest and
// the largest slot, and each size is one class with its own list of free slots.

namespace tunedex::bt3 {

struct SlotGeometry {
    int smallest = 0;
    int largest = 0;
    int granule = 0;

    // From the creation parameters, with the corrections the file format prescribes.
    static SlotGeometry For(int minLength, int maxLength, int granule);

    bool IsValid() const;
    int ClassCount() const { return (largest - smallest) / granule + 1; }
    int ClassOf(int slotSize) const { return (slotSize - smallest) / granule; }
    bool IsSlotSize(int size) const;
    // The slot that holds a record whose length value (serial, user bytes, length word) is given.
    int SlotFor(int lengthValue) const;
    // Serial number and length word take six bytes of every slot.
    int MaxUserLength() const { return largest - 6; }
};

}  // namespace tunedex::bt3
