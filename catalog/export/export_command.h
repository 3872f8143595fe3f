#pragma once

// File > Export catalog...: asks for a file, writes every record there in the form its name
// asks for, and tells how many records it wrote, or why it could not.

#include <string>

namespace tunedex {

void ExportCatalogCommand(const std::string& catalogBaseName);

}  // namespace tunedex
