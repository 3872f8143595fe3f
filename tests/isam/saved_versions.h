#pragma once

// The program's save and delete actions on a catalog, and the records they write: disc
// `number` at `version` has fields and a length of its own, so that a reader can tell which
// version it finds. Shared by the crash tests and the worker processes they kill.

#include <cstdint>
#include <map>
#include <string>

namespace tunedex::testing {

constexpr int kDeleted = -1;

// Versions differ in artist (index 1) and, every third, in length and size class.
std::string VersionedRecord(int number, int version);

enum class ActionResult { kDone, kBusy, kFailed };

// As the program saves or deletes a disc: open, find by disc key, write / add or delete,
// close. `version` kDeleted deletes. `handle` non-null: use that open handle instead.
ActionResult SaveVersion(const std::string& base, int number, int version, void* handle = nullptr);

// Every record of the catalog by disc number, read in disc-key order; false when the walk
// failed.
bool ReadAllRecords(const std::string& base, std::map<int, std::string>& records);

// The disc number whose record this is.
int NumberOf(const std::string& record);

}  // namespace tunedex::testing
