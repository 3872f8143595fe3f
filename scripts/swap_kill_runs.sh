#!/usr/bin/env bash
# Kills the conversion and Save catalog as with SIGKILL at random instants, opens the catalog as
# the next start does, and counts what each kill left: the old catalog, the new one, or neither.
# Not part of the test command; its figures go with the change that needs them.
#
#   bash scripts/swap_kill_runs.sh [ROUNDS] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-200}"
build="${2:-$root/build-test}"
worker="$build/tests/catalog_conversion/swap_worker"
[ -x "$worker" ] || { echo "build $worker first" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/template/conv" "$work/template/src" "$work/template/dst"
"$worker" old "$work/template/conv/cat" 3000
"$worker" new "$work/template/src/cat" 1 20000
"$worker" new "$work/template/dst/cat" 50000 700

# Microseconds the uninterrupted action takes, to spread the kills over it.
duration() {
  rm -rf "$work/run" && cp -r "$work/template" "$work/run"
  local start end
  start=$(date +%s%N)
  "$worker" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# NAME, the check's line for the old and the new catalog, the catalog checked, the share of the
# action's time before which no kill comes (0: anywhere; 0.8: its end, where the files are
# swapped), then the worker's arguments.
run() {
  local name="$1" expect_old="$2" expect_new="$3" checked="$4" from="$5"
  shift 5
  local span old=0 new=0 wrong=0 left=0 settled=0
  span=$(duration "$@")
  for ((round = 0; round < rounds; ++round)); do
    rm -rf "$work/run" && cp -r "$work/template" "$work/run"
    "$worker" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(awk -v r=$RANDOM -v s="$span" -v f="$from" \
      'BEGIN { printf "%.6f", (f + r / 32768 * (1.1 - f)) * s / 1e6 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # What the kill left beside the catalog, which the next open must finish or clear.
    if ls "$(dirname "$checked")" | grep -qvE '^(cat\.(st|nx|mp|jn)|proc\.id)$'; then
      settled=$((settled + 1))
    fi
    local seen
    seen=$("$worker" check "$checked" 2>/dev/null | tail -1)
    case "$seen" in
      "$expect_old leftovers 0") old=$((old + 1)) ;;
      "$expect_new leftovers 0") new=$((new + 1)) ;;
      *"leftovers 0") wrong=$((wrong + 1)); echo "  wrong: $seen" ;;
      *) left=$((left + 1)); echo "  left files: $seen" ;;
    esac
  done
  printf '%-10s kills %4d from %3d%% of %6d us: old %4d, new %4d, neither %d; %d left pieces, files left after the open %d\n' \
    "$name" "$rounds" "$(awk -v f="$from" 'BEGIN { printf "%d", f * 100 }')" "$span" "$old" "$new" \
    "$wrong" "$settled" "$left"
}

conversion=("records 3000 v100 3000 v200 0 first 1" "records 3000 v100 0 v200 3000 first 1"
  "$work/run/conv/cat")
save_as=("records 700 v100 0 v200 700 first 50000" "records 20000 v100 0 v200 20000 first 1"
  "$work/run/dst/cat")
for from in 0 0.8; do
  run conversion "${conversion[@]}" "$from" convert "$work/run/conv/cat"
  run "save as" "${save_as[@]}" "$from" saveas "$work/run/src/cat" "$work/run/dst/cat"
done
