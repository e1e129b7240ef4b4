#!/usr/bin/env bash
# Sets up, builds and plays parkloop. Extra arguments go to the game (see `parkloop --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target parkloop
if [ $# -eq 0 ]; then set -- --headless --frames 600; fi
exec build/release/bin/parkloop "$@"
