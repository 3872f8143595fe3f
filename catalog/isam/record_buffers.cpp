#include "catalog/isam/record_buffers.h"

#include <cstddef>
#include <map>
#include <new>

#include "catalog/isam/byte_order.h"

namespace tunedex::bt3 {
namespace {

constexpr int kSerialLength = 4;

std::map<const char*, int>& Buffers() {
    static std::map<const char*, int> buffers;
    return buffers;
}

}  // namespace

char* NewRecordBuffer(int size) {
    char* block = new (std::nothrow) char[static_cast<size_t>(size) + kSerialLength]();
    if (block == nullptr) return nullptr;
    char* buffer = block + kSerialLength;
    Buffers()[buffer] = size;
    return buffer;
}

bool DeleteRecordBuffer(char* buffer) {
    if (Buffers().erase(buffer) == 0) return false;
    delete[](buffer - kSerialLength);
    return true;
}

int RecordBufferSize(const char* buffer) {
    const auto found = Buffers().find(buffer);
    return found == Buffers().end() ? -1 : found->second;
}

int32_t HiddenSerial(const char* buffer) {
    return GetInt32(reinterpret_cast<const uint8_t*>(buffer - kSerialLength));
}

void SetHiddenSerial(char* buffer, int32_t serial) {
    PutInt32(reinterpret_cast<uint8_t*>(buffer - kSerialLength), serial);
}

}  // namespace tunedex::bt3
