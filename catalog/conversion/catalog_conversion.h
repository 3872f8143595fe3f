#pragma once

// Converting a catalog of the previous record format (version 100) to today's (200). The
// converted catalog is written beside the old one, made complete and flushed, and only then
// takes the old one's place; any failure leaves the old catalog as it was, and the result says
// why.

#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs/progress_meter.h"
#include "resources/result.h"

namespace tunedex {

struct ConversionContext {
    const std::string& catalogBaseName;
    std::string today;  // YYYYMMDD: the converted records' purchase date
    // Shows the progress window for the run; it goes when the meter does. May be empty.
    std::function<std::unique_ptr<ProgressMeter>()> openProgress;
    // The run's meter, kept with the context: a failure is shown in front of the window, which
    // goes after it, as the run's end.
    std::unique_ptr<ProgressMeter> progress = nullptr;
};

// Reads the catalog's first record in disc-key order: of version 100, the catalog is
// converted; of any other version, or an empty catalog, nothing is done.
Result CheckCatalogVersion(ConversionContext& context);

// Converts every record of version 100, in disc-key order, and copies those of another
// version as they are. Files an interrupted run left are removed first. Done, or why not, with
// the catalog as it was.
Result ConvertCatalog(ConversionContext& context);

}  // namespace tunedex
