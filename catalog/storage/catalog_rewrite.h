#pragma once

// Changing records all over the catalog in one action: one opening, one walk in the order of
// an index, a rewrite of every record the caller changes. Renaming categories, changing codes,
// and any later catalog-wide change use it.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dialogs/progress_meter.h"

namespace tunedex {

// Changes one record in place (`length` bytes of `record`, as read) and returns true to have it
// rewritten, false to leave it untouched. Only fields outside every key may change.
using RecordRewrite = std::function<bool(char* record, int length)>;

struct CatalogRewriteResult {
    enum class Outcome {
        Completed,   // every record was looked at
        NotStarted,  // the catalog could not be opened, or no buffer: nothing changed
        Stopped,     // a record could not be rewritten or read: the walk ended there
    };
    Outcome outcome = Outcome::NotStarted;
    int64_t changed = 0;  // records rewritten
};

// Opens the catalog `baseName`, walks all its records in the order of index `index` and
// rewrites with bt3VlWrite, at its own length, each record that `rewrite` changed; `progress`
// (may be null) hears of every record. Then closes the catalog. Every failure is shown before
// the call returns: the open's error; "Not enough memory!" without a buffer; a record the
// library refuses to rewrite (or cannot read) stops the walk, and the user is told how many
// records were changed and which record failed, with the library's error. Each rewrite is all
// or nothing, so every record is then either as it was or fully changed.
CatalogRewriteResult RewriteCatalog(const std::string& baseName, int index,
                                    const RecordRewrite& rewrite, ProgressMeter* progress);

}  // namespace tunedex
