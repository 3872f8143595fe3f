#!/usr/bin/env bash
# Builds the catalog file fuzzer with clang (address, undefined-behaviour and fuzzer
# sanitizers) into build-fuzz/, makes the seed corpus and fuzzes for SECONDS (default 60).
# Exits non-zero on a finding; the input that caused it is kept in build-fuzz/findings/.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTUNEDEX_BUILD_TESTS=OFF -DTUNEDEX_BUILD_FUZZ=ON \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" --target isam_fuzz isam_fuzz_seeds -- -j"$(nproc)" | grep -v '^\[' || true
cmake --build "$build" --target isam_fuzz isam_fuzz_seeds -- -j"$(nproc)" >/dev/null

seeds="$build/seeds"
corpus="$build/corpus"
findings="$build/findings"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"

# The library keeps its process-number file in the current directory: use a scratch one.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/fuzz/isam_fuzz_seeds" "$seeds"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz/isam_fuzz" -max_total_time="$seconds" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds"
