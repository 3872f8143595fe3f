#include "tests/catalog_record/catalog_fixture.h"

#include <cstdlib>
#include <cstring>

#include "catalog/storage/catalog_storage.h"

namespace tunedex::testing {

CatalogFixture::CatalogFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "record-test-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    // The library keeps its process-number file in the current folder.
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    baseName = (folder / "cddat").string();

    for (const char* name : {"Pop", "Jazz", "Rock"}) {
        settings.Category[fields.categories.size()] = name;
        fields.categories.push_back(name);
    }
    CatalogStorage storage;
    if (OpenCatalog(storage, baseName) == 0) {
        disc.currentRecordBuffer = TakeRecordBuffer(storage.catalogHandle);
        CloseCatalog(storage);
    }
}

CatalogFixture::~CatalogFixture() {
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(folder);
}

void CatalogFixture::InsertDisc(const DiscKey& key) {
    StoreDiscKey(disc, key);
    RecordContext context = Context();
    LookUpCurrentDisc(context);
}

void CatalogFixture::RemoveDisc() {
    RecordContext context = Context();
    OfferToSaveChanges(context);
    ClearCurrentDisc(disc);
    fields.Blank();
}

void CatalogFixture::Type(int controlId, const std::string& text) {
    fields.texts[controlId] = text;
    NoteFieldEdit(disc, fields, controlId);
}

void CatalogFixture::TypeTrackName(int track, const std::string& name) {
    fields.scrollRow = (track - 1) / 2;
    Type(kFirstTrackNameField + (track - 1) % 2, name);
}

std::vector<std::vector<char>> CatalogFixture::StoredRecords() {
    std::vector<std::vector<char>> records;
    // For reading only: the catalog may be on read-only media.
    Bt3Handle handle = bt3Open(baseName.c_str(), kBt3Exclusive);
    EXPECT_NE(handle, nullptr) << bt3ErrText();
    if (!handle) return records;
    RecordBuffer buffer = TakeRecordBuffer(handle);
    bt3Select(handle, kDiscKeyIndex);
    for (int16_t length = bt3Start(handle, buffer.get());
         length > 0 && bt3Status(handle) != kBt3AtEnd; length = bt3Next(handle, buffer.get())) {
        records.emplace_back(buffer.get(), buffer.get() + length);
    }
    EXPECT_EQ(bt3Count(handle), static_cast<int32_t>(records.size()));
    EXPECT_EQ(bt3Close(handle), 0) << bt3ErrText();
    return records;
}

void CatalogFixture::PlantRecord(const std::vector<char>& record) {
    Bt3Handle handle = bt3Open(baseName.c_str(), kCatalogOpenMode);
    ASSERT_NE(handle, nullptr) << bt3ErrText();
    // As an older program left it: the files synced and no journal beside them.
    bt3GroupCommits(handle);
    RecordBuffer buffer = TakeRecordBuffer(handle);
    std::memcpy(buffer.get(), record.data(), record.size());
    EXPECT_EQ(bt3VlAdd(handle, buffer.get(), static_cast<int>(record.size())),
              static_cast<int16_t>(record.size()))
        << bt3ErrText();
    EXPECT_EQ(bt3Close(handle), 0) << bt3ErrText();
}

}  // namespace tunedex::testing
