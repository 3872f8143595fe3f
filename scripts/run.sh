#!/usr/bin/env bash
# Installs what is missing, builds Tunedex and starts it. Arguments go to the program.
# Without a CD drive and without --drive, it plays a generated demo disc.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages "${tunedex_build_packages[@]}"

build="$root/build"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTUNEDEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target tunedex -- -j"$(nproc)" | grep -v '^\[' || true

arguments=("$@")
has_drive=no
for argument in "$@"; do
  case "$argument" in --drive=*) has_drive=yes ;; esac
done
if [ "$has_drive" = no ] && ! ls /dev/sr[0-9]* >/dev/null 2>&1; then
  arguments+=(--drive=demo)
fi
exec "$build/app/tunedex" "${arguments[@]}"
