#pragma once

// The page-cache state a benchmark row starts from: warm (every page of the files cached) or
// cold (written to disk and dropped from the cache).

#include <cstdint>
#include <string>
#include <vector>

namespace tunedex::bench {

// Reads the files through once. False when one cannot be read.
bool WarmPageCache(const std::vector<std::string>& paths);

// fsync, then posix_fadvise(POSIX_FADV_DONTNEED) over the whole of every file. False when one
// cannot be opened, synced or advised.
bool EvictFromPageCache(const std::vector<std::string>& paths);

// fsync every file. False when one cannot be opened or synced.
bool SyncToDisk(const std::vector<std::string>& paths);

// The bytes of the files, and how many of them are in the page cache now (mincore). -1 when a
// file cannot be opened or mapped.
struct CacheShare {
    int64_t fileBytes = 0;
    int64_t cachedBytes = 0;
};
CacheShare MeasureCacheShare(const std::vector<std::string>& paths);

}  // namespace tunedex::bench
