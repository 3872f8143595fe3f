#include "catalog/storage/catalog_storage.h"

#include <sys/stat.h>

#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;

bool StoreExists(const std::string& baseName) {
    struct stat status {};
    return ::stat((baseName + ".st").c_str(), &status) == 0;
}

}  // namespace

const Bt3KeyPart CatalogKeyTable[5] = {
    {2, 18, kBt3KeyBytes},                       // DiscKey
    {20, 51, kBt3KeyText | kBt3KeyDuplicates},   // artist
    {71, 51, kBt3KeyText | kBt3KeyDuplicates},   // title
    {153, 8, kBt3KeyBytes | kBt3KeyDuplicates},  // purchase date
    {-1, -1, -1},
};

void ShowCatalogError() {
    ShowMessageBox(MessageOwner::MainWindow, bt3ErrText(), LoadString(kErrorCaption),
                   MB_OK | MB_ICONINFORMATION);
}

int CreateCatalog(const std::string& baseName) {
    if (bt3VlCreate(baseName.c_str(), CatalogKeyTable, kCatalogMinRecordLength,
                    kCatalogMaxRecordLength, kCatalogGranule) == -1) {
        ShowCatalogError();
        return -1;
    }
    return 0;
}

int OpenCatalog(CatalogStorage& storage, const std::string& baseName) {
    storage.catalogIsOpen = 0;
    if (StoreExists(baseName) || CreateCatalog(baseName) == 0) {
        storage.catalogHandle = bt3Open(baseName.c_str(), kCatalogOpenMode);
        if (storage.catalogHandle != nullptr) {
            storage.catalogIsOpen = 1;
            return 0;
        }
    }
    ShowCatalogError();
    return -1;
}

void CloseCatalog(CatalogStorage& storage) {
    if (!storage.catalogIsOpen) return;
    if (bt3Close(storage.catalogHandle) != 0) {
        ShowCatalogError();
        return;
    }
    storage.catalogIsOpen = 0;
    storage.catalogHandle = nullptr;
}

}  // namespace tunedex
