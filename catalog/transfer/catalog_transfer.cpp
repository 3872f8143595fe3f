#include "catalog/transfer/catalog_transfer.h"

#include <vector>

#include "catalog/extra/extra_transfer.h"
#include "catalog/transfer/catalog_files.h"
#include "catalog/transfer/catalog_import.h"
#include "catalog/transfer/catalog_names.h"
#include "catalog/transfer/transfer_messages.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr const char* kStoreSuffix = "st";

FileDialogRequest CatalogDialog(FileDialogKind kind, const char* title,
                                const std::string& catalogBaseName) {
    return FileDialogRequest{
        kind,
        title,
        CatalogFolder(catalogBaseName),
        {},
        {{LoadString(kCatalogFilesFilterString), "*.st"}, {LoadString(kAllFilesFilterString), "*"}},
        {}};
}

void ShowDiscInDrive(CatalogTransferContext& context) {
    if (!context.discInDrive) return;
    if (context.showDisc)
        context.showDisc();
    else
        LookUpCurrentDisc(context.record);
}

}  // namespace

void OpenCatalogCommand(CatalogTransferContext& context) {
    const std::vector<std::string> chosen = ShowFileDialog(CatalogDialog(
        FileDialogKind::OpenOne, LoadString(kOpenCatalogTitleString), context.catalogBaseName));
    if (chosen.empty()) return;
    OpenCatalogFile(context, chosen.front());
}

void OpenCatalogFile(CatalogTransferContext& context, const std::string& path) {
    // As when the disc leaves: the catalog that holds its record is left.
    if (OfferToSaveChanges(context.record) != 0) return;
    context.catalogBaseName = BaseNameOfChosenFile(path);
    ShowDiscInDrive(context);
}

Result SaveCatalogAsCommand(CatalogTransferContext& context) {
    FileDialogRequest request = CatalogDialog(
        FileDialogKind::Save, LoadString(kSaveCatalogAsTitleString), context.catalogBaseName);
    request.fileName = CatalogFileName(context.catalogBaseName);
    request.defaultSuffix = kStoreSuffix;
    const std::vector<std::string> chosen = ShowFileDialog(request);
    if (chosen.empty()) return {};
    const std::string newBaseName = BaseNameOfChosenFile(chosen.front());
    if (context.setBusyCursor) context.setBusyCursor(true);
    ExtraCopy extras(context.catalogBaseName, newBaseName);
    std::string failure = extras.Problem();
    if (failure.empty()) failure = CopyCatalogFiles(context.catalogBaseName, newBaseName);
    if (failure.empty()) failure = extras.Finish();
    if (context.setBusyCursor) context.setBusyCursor(false);
    if (!failure.empty()) {
        return Message{kSaveAsFailedString, {newBaseName, failure, context.catalogBaseName}};
    }
    context.catalogBaseName = newBaseName;
    SaveCurrentRecord(context.record);
    context.record.fields.SetCaptions(CatalogCaption(newBaseName));
    return {};
}

void ImportCatalogCommand(CatalogTransferContext& context) {
    const std::vector<std::string> chosen = ShowFileDialog(CatalogDialog(
        FileDialogKind::OpenMany, LoadString(kImportCatalogTitleString), context.catalogBaseName));
    if (chosen.empty()) return;
    // The import may rewrite the disc's record, and the disc is shown from the catalog after.
    if (OfferToSaveChanges(context.record) != 0) return;
    for (const std::string& path : chosen) context.tell(ImportCatalogFile(context, path));
    ShowDiscInDrive(context);
}

}  // namespace tunedex
