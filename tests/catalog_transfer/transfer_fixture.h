#pragma once

// The catalog in use with the current disc (CatalogFixture), other catalogs beside it made
// from numbered sample discs, a scripted file dialog and a scripted INSERT_CATALOG.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "catalog/record/catalog_record.h"
#include "catalog/transfer/catalog_transfer.h"
#include "platform/file_dialog.h"
#include "resources/show_result.h"
#include "tests/catalog_record/catalog_fixture.h"

namespace tunedex::testing {

class TransferFixture : public CatalogFixture {
protected:
    TransferFixture();
    ~TransferFixture() override;

    CatalogTransferContext TransferContext();

    // Sample disc `number` as catalog `name` holds it: its title tells the catalogs apart.
    static std::string RecordOf(int number, const std::string& name);
    // The catalog `name` beside the one in use, holding sample discs `numbers` as `name` has them.
    // Their format version is `version`.
    std::string MakeCatalog(const std::string& name, const std::vector<int>& numbers,
                            int16_t version = kRecordFormatVersion);
    // Adds sample discs `numbers` to the catalog in use, as catalog "cddat" has them.
    void FillCatalogInUse(const std::vector<int>& numbers);
    // The catalog's records by disc number, each as the name of the catalog whose copy of the
    // disc it is ("cddat" for the catalog in use); every record must be that copy byte for byte.
    std::map<int, std::string> Holdings(const std::string& base);
    // What each record's hidden serial number is, in disc-key order.
    std::vector<uint32_t> SerialNumbers(const std::string& base);
    // The bytes of the catalog's three files.
    std::vector<std::string> FileBytes(const std::string& base);

    bool discInDrive = false;
    std::vector<std::string> chosenFiles;        // what the file dialog answers
    std::vector<FileDialogRequest> fileDialogs;  // what it was asked
    std::deque<int> insertModes;                 // INSERT_CATALOG's answers, kInsertAll when empty
    std::vector<std::string> insertTexts;        // what INSERT_CATALOG showed
    std::vector<bool> busyCursor;                // each change of the wait cursor

private:
    FileDialogHandler previousFileDialog_;
};

}  // namespace tunedex::testing
