#pragma once

// Seams for tests that make the file layer fail or lose power at a chosen step. Inactive
// unless a test arms them; then every write, truncation, removal and sync of the library
// and every page or slot it takes counts as one step.

#include <cstdint>

namespace tunedex::bt3::faults {

enum class Step { kWrite, kAllocation };

// The `n`-th step of `kind` from now on fails (1 = the next one), and the `count` - 1 steps
// of that kind after it; n = 0 disarms.
void FailStep(Step kind, int64_t n, int64_t count = 1);
// Every write, truncation, removal or sync after the next `n` is silently dropped, as a
// power loss after them would drop them; -1 disarms.
void LosePowerAfter(int64_t n);
// Writes, truncations, removals and syncs counted since the start of the process.
int64_t WritesSoFar();

// Called by the file layer: false when this step must fail.
bool StepAllowed(Step kind);
// Called before a change reaches the disk: false when it must be dropped.
bool ReachesDisk();

}  // namespace tunedex::bt3::faults
