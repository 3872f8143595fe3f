#pragma once

// Creating, opening and closing the catalog, with the user told about every library failure.
// Every action that touches the catalog opens it, works and closes it again, so the files
// are consistent and free for other programs between actions.

#include <cstdint>
#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/storage/open_failure.h"
#include "resources/result.h"

namespace tunedex {

// Key definitions of a catalog: DiscKey (unique), artist, title and purchase date.
extern const Bt3KeyPart CatalogKeyTable[5];

constexpr int kCatalogMinRecordLength = 200;
constexpr int kCatalogMaxRecordLength = 5000;  // the longest record the program saves
constexpr int kCatalogGranule = 64;
constexpr int kCatalogOpenMode = kBt3Exclusive | kBt3ReadWrite;
constexpr int kCatalogReadOnlyMode = kBt3Exclusive;  // for files that cannot be written

// Index numbers of CatalogKeyTable.
constexpr int kDiscKeyIndex = 0;
constexpr int kArtistIndex = 1;
constexpr int kTitleIndex = 2;
constexpr int kPurchaseDateIndex = 3;

// The open catalog of the program.
struct CatalogStorage {
    Bt3Handle catalogHandle = nullptr;  // valid while catalogIsOpen
    int16_t catalogIsOpen = 0;
    // Why the last OpenCatalog failed. Only kLibrary can mean a damaged file set; for the
    // others the user has been told what is true and has chosen not to retry.
    OpenFailure failure = OpenFailure::kLibrary;
};

// Creates the empty catalog `baseName` (path without extension). 0, or -1 after the
// library's error has been shown.
int CreateCatalog(const std::string& baseName);

// Opens `baseName` for exclusive reading and writing, creating it first when its ".st" file
// is missing; a catalog that CatalogIsReadOnly is opened for reading only, so saving fails
// with the library's error. What an interrupted swap of its files left is put right first
// (SettleCatalogSwap). A catalog held by another program, or on a full disk, is told as such
// with Retry (the default) and Cancel; a file that is none or cannot be read is told as such;
// any other failure shows the library's error. 0, or -1 after the user has been told.
int OpenCatalog(CatalogStorage& storage, const std::string& baseName);

// For an action that only reads: opens `baseName` for reading only, so that the files are left
// byte for byte as they were and nothing is synced; a catalog that is missing, or that an
// action left unfinished, in use or damaged is met as OpenCatalog meets it. 0, or -1 after the
// user has been told.
int OpenCatalogToRead(CatalogStorage& storage, const std::string& baseName);

// Why `baseName` cannot name a catalog at all, as the text to show: it has no file name ("/",
// "dir/", "dir/."), or its folder does not exist. Empty when it can be opened or created.
std::string CatalogNameProblem(const std::string& baseName);

// True when one of the catalog's files that exist, or its folder, cannot be written by us:
// no write permission, or a read-only file system.
bool CatalogIsReadOnly(const std::string& baseName);

// Closes the catalog if it is open; a failed close leaves it marked open and says why.
Result TryCloseCatalog(CatalogStorage& storage);
// The same, a failure shown at once.
void CloseCatalog(CatalogStorage& storage);

// The library's last error as the user is told it: caption "Error!", information icon.
Message CatalogErrorMessage();
// Shows it, owner the main window.
void ShowCatalogError();

// What to tell when a walk over `baseName` stopped at a record or page it could not read and
// the library's last error says the files are damaged, with the repair utility's command;
// empty for any other error.
std::string CatalogDamageText(const std::string& baseName);

// Tells the user once that a walk stopped early: as damage with the repair hint when it is,
// else the library's error.
void TellWalkStopped(const std::string& baseName);

}  // namespace tunedex
