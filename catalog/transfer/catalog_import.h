#pragma once

// Importing one catalog into the catalog in use, record by record in disc-key order.

#include <string>

#include "catalog/transfer/catalog_transfer.h"

namespace tunedex {

// Imports the catalog that the chosen file `path` names. After INSERT_CATALOG, every record is
// added (in "Selected" mode after the user agreed to it); a disc the catalog already holds is
// overwritten after asking, keeping its own record and taking the imported contents. Records
// keep every byte as stored. Cancel on a question ends this file; what was added stays. The
// catalog in use itself is refused. What ended or spoilt the import comes back; a record that
// could not be written goes to the context's `tell` at once, between the questions.
Result ImportCatalogFile(CatalogTransferContext& context, const std::string& path);

}  // namespace tunedex
