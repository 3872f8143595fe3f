#pragma once

namespace tunedex {

// The program from start-up to shut-down; returns the exit code (0, or -1 when start-up
// stopped with a message, 2 for a bad command line).
int RunTunedex(int argc, char** argv);

}  // namespace tunedex
