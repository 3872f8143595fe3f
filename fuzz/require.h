#pragma once

// A property the fuzzed code must keep. When it fails, the target says which and traps, so
// libFuzzer keeps the input as a finding.

#include <cstdio>

#define FUZZ_REQUIRE(property)                                                                   \
    do {                                                                                         \
        if (!(property)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #property); \
            __builtin_trap();                                                                    \
        }                                                                                        \
    } while (false)
