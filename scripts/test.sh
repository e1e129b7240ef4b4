#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build (g++) with its tests and the shipped tables'
# validation, then one clang build with AddressSanitizer, UndefinedBehaviorSanitizer and fuzzing
# coverage, whose tests run under the sanitizers and whose fuzz targets each run for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
# The save reader, which reads what is on the player's disk, fuzzes for a minute; the others for half.
fuzz_seconds=${PARKLOOP_FUZZ_SECONDS:-60}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

step() { printf '\n=== %s ===\n' "$*"; }

step "Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs"
step "Release tests"
ctest --test-dir build/release --output-on-failure -j "$jobs"

step "Shipped tables"
build/release/bin/parkloop-tables validate assets/Config

step "Sanitizer build (clang, with fuzzing coverage)"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DPARKLOOP_SANITIZE=ON -DPARKLOOP_FUZZ=ON -DPARKLOOP_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
step "Sanitizer tests"
# The generators' checks run no code of the game: the Release run has checked them.
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -E '_match_generator$|^tables_'

# The fuzz targets run side by side, as many at a time as there are cores; each one's report is
# printed whole once it ends, and any finding fails the run.
fuzz_one() {
  local target=$1 name corpus seconds rss_limit fuzz_asan
  name=$(basename "$target")
  corpus=build/sanitize/corpus/${name#fuzz_}
  mkdir -p "$corpus"
  local seeds=()
  [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds+=("fuzz/seeds/${name#fuzz_}")
  seconds=$fuzz_seconds
  [ "$name" = fuzz_nrbf_reader ] || seconds=$(( (fuzz_seconds + 1) / 2 ))
  # The save reader and the JSON import read what a player or an attacker hands them: their memory
  # must stay small whatever the bytes say (a smaller quarantine keeps AddressSanitizer's own share
  # of it small too).
  rss_limit=2048
  fuzz_asan=$ASAN_OPTIONS
  case "$name" in
    fuzz_nrbf_reader|fuzz_save_json) rss_limit=256; fuzz_asan=$ASAN_OPTIONS:quarantine_size_mb=16 ;;
  esac
  local status=0
  ASAN_OPTIONS=$fuzz_asan "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb="$rss_limit" \
    -print_final_stats=1 "$corpus" "${seeds[@]}" >"build/sanitize/$name.log" 2>&1 || status=$?
  printf '%s\n' "$(step "Fuzzing $name for ${seconds}s (memory limit ${rss_limit} MB): exit $status"
                    tail -n 15 "build/sanitize/$name.log")"
  return "$status"
}
export -f fuzz_one step
export fuzz_seconds
fuzz_targets=()
for target in build/sanitize/bin/fuzz_*; do
  [ -x "$target" ] && fuzz_targets+=("$target")
done
if [ ${#fuzz_targets[@]} -gt 0 ]; then
  printf '%s\n' "${fuzz_targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1"' _ {}
fi

step "All tests passed"
