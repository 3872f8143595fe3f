// Reads a mutated WAVE file as a disc image's WAVE file is read: FindCdWaveData walks its
// chunks. Found sample data must lie inside the file, after the headers; a refusal must say
// why. Anything else, a crash, a hang or an out-of-bounds access is a finding.

#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/require.h"
#include "platform/mci/cd_wave_file.h"

namespace {

// The RIFF header and one chunk header come before any sample.
constexpr std::uint64_t kFirstSampleOffset = 12 + 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto found = tunedex::FindCdWaveData(file, size, error);
    if (!found) {
        FUZZ_REQUIRE(!error.empty());
        return 0;
    }
    FUZZ_REQUIRE(found->offset >= kFirstSampleOffset);
    FUZZ_REQUIRE(found->offset <= size && found->bytes <= size - found->offset);
    return 0;
}
