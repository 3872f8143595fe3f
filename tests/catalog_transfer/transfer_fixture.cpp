#include "tests/catalog_transfer/transfer_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/transfer/insert_catalog_dialog.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

// Sample discs' lengths are 1000000 plus their number.
int NumberOf(const char* record) {
    return ReadDiscKey(record).discLengthMs - 1000000;
}

}  // namespace

TransferFixture::TransferFixture() {
    previousFileDialog_ = SetFileDialogHandler([this](const FileDialogRequest& request) {
        fileDialogs.push_back(request);
        return chosenFiles;
    });
}

TransferFixture::~TransferFixture() {
    SetFileDialogHandler(previousFileDialog_);
}

CatalogTransferContext TransferFixture::TransferContext() {
    return CatalogTransferContext{
        baseName,
        Context(),
        discInDrive,
        [this](bool busy) { busyCursor.push_back(busy); },
        [this](const std::string& text) {
            insertTexts.push_back(text);
            if (insertModes.empty()) return static_cast<int>(kInsertAll);
            const int mode = insertModes.front();
            insertModes.pop_front();
            return mode;
        },
        {},
        [](const Result& result) { ShowResult(result, MessageOwner::MainWindow); }};
}

std::string TransferFixture::RecordOf(int number, const std::string& name) {
    SampleDisc sample = NumberedDisc(number, 40);
    sample.title = name;
    std::string record = MakeRecord(sample);
    // Bytes the program never reads itself must come through as they are.
    std::memcpy(&record[kWaveFolderOffset], "..\\..\\x\0\x7f", 9);
    return record;
}

std::string TransferFixture::MakeCatalog(const std::string& name, const std::vector<int>& numbers,
                                         int16_t version) {
    const std::string base = (folder / name).string();
    EXPECT_EQ(CreateCatalog(base), 0);
    Bt3Handle handle = bt3Open(base.c_str(), kCatalogOpenMode);
    EXPECT_NE(handle, nullptr) << bt3ErrText();
    if (!handle) return base;
    RecordBuffer buffer = TakeRecordBuffer(handle);
    for (const int number : numbers) {
        const std::string record = RecordOf(number, name);
        std::memcpy(buffer.get(), record.data(), record.size());
        WriteFormatVersion(buffer.get(), version);
        EXPECT_GT(bt3VlAdd(handle, buffer.get(), static_cast<int>(record.size())), 0)
            << bt3ErrText();
    }
    EXPECT_EQ(bt3Close(handle), 0);
    return base;
}

void TransferFixture::FillCatalogInUse(const std::vector<int>& numbers) {
    for (const int number : numbers) {
        const std::string record = RecordOf(number, "cddat");
        PlantRecord(std::vector<char>(record.begin(), record.end()));
    }
}

std::map<int, std::string> TransferFixture::Holdings(const std::string& base) {
    const std::string saved = baseName;
    baseName = base;
    std::map<int, std::string> holdings;
    for (const std::vector<char>& record : StoredRecords()) {
        const std::string title = ReadTextField(record.data(), kTitleOffset, kTitleSize);
        const int number = NumberOf(record.data());
        const std::string expected = RecordOf(number, title);
        EXPECT_EQ(std::string(record.begin(), record.end()), expected) << "disc " << number;
        holdings[number] = title;
    }
    baseName = saved;
    return holdings;
}

std::vector<uint32_t> TransferFixture::SerialNumbers(const std::string& base) {
    std::vector<uint32_t> serials;
    Bt3Handle handle = bt3Open(base.c_str(), kBt3Exclusive);
    EXPECT_NE(handle, nullptr) << bt3ErrText();
    if (!handle) return serials;
    RecordBuffer buffer = TakeRecordBuffer(handle);
    for (int16_t length = bt3Start(handle, buffer.get());
         length > 0 && bt3Status(handle) != kBt3AtEnd; length = bt3Next(handle, buffer.get())) {
        uint32_t serial = 0;
        std::memcpy(&serial, buffer.get() - sizeof serial, sizeof serial);
        serials.push_back(serial);
    }
    EXPECT_EQ(bt3Close(handle), 0);
    return serials;
}

std::vector<std::string> TransferFixture::FileBytes(const std::string& base) {
    std::vector<std::string> files;
    for (const char* extension : {".st", ".nx", ".mp"}) {
        std::ifstream in(base + extension, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace tunedex::testing
