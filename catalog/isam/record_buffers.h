#pragma once

// The library's record buffers: every buffer it hands out, with its size and the hidden
// serial number in the four bytes in front of it.

#include <cstdint>

namespace tunedex::bt3 {

char* NewRecordBuffer(int size);
bool DeleteRecordBuffer(char* buffer);
// The usable size of one of our buffers, -1 for any other pointer.
int RecordBufferSize(const char* buffer);
int32_t HiddenSerial(const char* buffer);
void SetHiddenSerial(char* buffer, int32_t serial);

}  // namespace tunedex::bt3
