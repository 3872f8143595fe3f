#include "tests/isam/saved_versions.h"

#include "catalog/isam/bt3.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

constexpr int kBufferSize = 5050;

struct OpenCatalog {
    explicit OpenCatalog(const std::string& base, void* given)
        : handle(given ? static_cast<Bt3Handle>(given) : bt3Open(base.c_str(), kCatalogOpenMode)),
          own(given == nullptr) {
        if (handle) buffer = bt3GetBuff(handle, kBufferSize);
    }
    ~OpenCatalog() {
        if (buffer) bt3FreeBuff(buffer);
        if (own && handle && bt3Close(handle) != 0) closeFailed = true;
    }
    Bt3Handle handle;
    bool own;
    char* buffer = nullptr;
    bool closeFailed = false;
};

}  // namespace

std::string VersionedRecord(int number, int version) {
    SampleDisc disc = NumberedDisc(number, version % 3 == 0 ? 40 : 300 + 7 * (version % 5));
    disc.artist = "Artist " + std::to_string(number % 7) + " v" + std::to_string(version);
    disc.category = "v" + std::to_string(version);
    return MakeRecord(disc);
}

int NumberOf(const std::string& record) {
    // A numbered disc is 1000000 + number milliseconds long (bytes 2-5 of the record).
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<uint8_t>(record.at(2 + i));
    return static_cast<int>(length) - 1000000;
}

ActionResult SaveVersion(const std::string& base, int number, int version, void* handle) {
    OpenCatalog catalog(base, handle);
    if (catalog.handle == nullptr) {
        return bt3ErrNum() == 13 ? ActionResult::kBusy : ActionResult::kFailed;
    }
    if (catalog.buffer == nullptr || bt3Select(catalog.handle, 0) != 0) {
        return ActionResult::kFailed;
    }
    const std::string record = VersionedRecord(number, version == kDeleted ? 0 : version);
    record.copy(catalog.buffer, record.size());
    const int16_t found = bt3Find(catalog.handle, catalog.buffer);
    if (found < 0) return ActionResult::kFailed;
    bool ok = true;
    if (version == kDeleted) {
        ok = found == 0 || bt3Delete(catalog.handle) == 0;
    } else {
        record.copy(catalog.buffer, record.size());
        const int length = static_cast<int>(record.size());
        ok = (found > 0 ? bt3VlWrite(catalog.handle, catalog.buffer, length)
                        : bt3VlAdd(catalog.handle, catalog.buffer, length)) == length;
    }
    if (!ok) return ActionResult::kFailed;
    if (catalog.own) {
        const Bt3Handle open = catalog.handle;
        bt3FreeBuff(catalog.buffer);
        catalog.buffer = nullptr;
        catalog.handle = nullptr;
        if (bt3Close(open) != 0) return ActionResult::kFailed;
    }
    return ActionResult::kDone;
}

bool ReadAllRecords(const std::string& base, std::map<int, std::string>& records) {
    records.clear();
    OpenCatalog catalog(base, nullptr);
    if (catalog.handle == nullptr || catalog.buffer == nullptr) return false;
    bt3Select(catalog.handle, 0);
    int length = bt3Start(catalog.handle, catalog.buffer);
    while (length > 0 && bt3Status(catalog.handle) != kBt3AtEnd) {
        const std::string record(catalog.buffer, static_cast<size_t>(length));
        records[NumberOf(record)] = record;
        length = bt3Next(catalog.handle, catalog.buffer);
    }
    return length >= 0 && static_cast<int32_t>(records.size()) == bt3Count(catalog.handle);
}

}  // namespace tunedex::testing
