#pragma once

// The catalog tool run outside the program: checks a catalog's three files against every
// rule of their layout, rebuilds them from the records they hold, or lists those records.

#include <ostream>
#include <string>
#include <vector>

namespace tunedex::tunfix {

enum ExitStatus : int {
    kExitClean = 0,    // intact, repaired, or listed
    kExitDamaged = 1,  // broken rules found, or the repair or listing failed
    kExitUsage = 2,
    kExitInUse = 3,  // a running program has the catalog open
};

// `arguments` without the program name.
int RunTunfix(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string TunfixUsage();

}  // namespace tunedex::tunfix
