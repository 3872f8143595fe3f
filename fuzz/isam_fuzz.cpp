// Opens a mutated catalog and works on it as the program would: walks the keys and the records
// of all four indexes, counts, finds, rewrites, deletes and adds. Any crash, hang or out-of-bounds access is a
// finding; library errors are expected answers.

#include <cstring>
#include <string>

#include "catalog/isam/bt3.h"
#include "fuzz/packed_catalog.h"
#include "fuzz/scratch_folder.h"

namespace {

constexpr int kRecordBuffer = 5000;
constexpr int kStepLimit = 5000;
constexpr int kIndexes = 4;

const std::string& BaseName() {
    static const std::string base = (tunedex::fuzzing::ScratchFolder() / "cddat").string();
    return base;
}

void Walk(tunedex::Bt3Handle handle, char* buffer, int index) {
    using namespace tunedex;
    if (bt3Select(handle, index) != 0) return;
    int length = bt3Start(handle, buffer);
    for (int step = 0; step < kStepLimit && length > 0 && bt3Status(handle) != kBt3AtEnd; ++step) {
        if (step % 7 == 3) bt3VlWrite(handle, buffer, length);
        if (step % 11 == 5) bt3Delete(handle);
        length = bt3Next(handle, buffer);
    }
}

struct KeyWalk {
    tunedex::Bt3Handle handle;
    char* buffer;
    int keys = 0;
};

// Reads the record of every fifth key, as the near match reads the one it finds.
int VisitKey(void* context, const char*, int, int32_t address) {
    auto& walk = *static_cast<KeyWalk*>(context);
    if (++walk.keys % 5 == 0) tunedex::bt3SetCur(walk.handle, address, walk.buffer);
    return walk.keys >= kStepLimit ? 1 : 0;
}

void WorkOn(tunedex::Bt3Handle handle, char* buffer) {
    using namespace tunedex;
    bt3Count(handle);
    for (int index = 0; index < kIndexes; ++index) {
        KeyWalk walk{handle, buffer};
        if (bt3Select(handle, index) == 0) bt3WalkKeys(handle, VisitKey, &walk);
    }
    for (int index = 0; index < kIndexes; ++index) Walk(handle, buffer, index);
    bt3Select(handle, 0);
    if (bt3Find(handle, buffer) > 0) {
        buffer[30] ^= 1;
        bt3VlWrite(handle, buffer, 300);
    }
    const int32_t address = bt3GetCur(handle);
    for (int32_t probe : {address, address + 1, int32_t{1}, int32_t{3}}) {
        if (bt3SetCur(handle, probe, buffer) > 0) bt3Delete(handle);
    }
    std::memset(buffer, 'a', 400);
    bt3VlAdd(handle, buffer, 400);
    bt3VlAdd(handle, buffer, 4000);
    Walk(handle, buffer, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tunedex;
    const std::string& base = BaseName();
    if (!tunedex::fuzzing::UnpackCatalog(data, size, base)) return 0;
    Bt3Handle handle = bt3Open(base.c_str(), 0x4001);
    if (handle != nullptr) {
        char* buffer = bt3GetBuff(handle, kRecordBuffer);
        if (buffer != nullptr) {
            WorkOn(handle, buffer);
            bt3FreeBuff(buffer);
        }
        bt3Close(handle);
    }
    bt3ErrText();
    bt3Unlink(base.c_str());
    return 0;
}
