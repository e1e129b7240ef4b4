#!/usr/bin/env bash
# Sets up, builds and plays parkloop. Extra arguments go to the game (see `parkloop --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target parkloop
# By default: ten seconds of play on the virtual clock, with the device clock as the trusted time
# (internet time sources answer in real time, which a virtual-clock run does not wait for).
if [ $# -eq 0 ]; then set -- --headless --frames 600 --local-time; fi
exec build/release/bin/parkloop "$@"
