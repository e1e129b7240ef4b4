#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build, the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), the fuzz targets for a minute each, and the shipped tables' validation.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
fuzz_seconds=${PARKLOOP_FUZZ_SECONDS:-60}

step() { printf '\n=== %s ===\n' "$*"; }

step "Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs"
step "Release tests"
ctest --test-dir build/release --output-on-failure -j "$jobs"

step "Shipped tables"
build/release/bin/parkloop-tables validate assets/Config

step "Sanitizer build"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARKLOOP_SANITIZE=ON -DPARKLOOP_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
step "Sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if compgen -G "fuzz/*.cpp" >/dev/null; then
  step "Fuzz build (clang)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPARKLOOP_FUZZ=ON -DPARKLOOP_TESTS=OFF -DPARKLOOP_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs"
  for target in build/fuzz/bin/fuzz_*; do
    name=$(basename "$target")
    corpus=build/fuzz/corpus/${name#fuzz_}
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds+=("fuzz/seeds/${name#fuzz_}")
    step "Fuzzing $name for ${fuzz_seconds}s"
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "$corpus" "${seeds[@]}" 2>&1 | tail -n 15
  done
fi

step "All tests passed"
