#!/usr/bin/env bash
# Sets up, builds and plays parkloop in a window. Extra arguments go to the game (see
# `parkloop --help`); `--headless` alone plays ten seconds without a window instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] &&
   [[ " $* " != *" --headless "* ]]; then
  echo "play.sh: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "play.sh: run 'bash scripts/play.sh --headless' to play without a window." >&2
  exit 1
fi
bash scripts/setup.sh
# The build one plays is link-time optimised (a few per cent faster); it has a folder of its own, so
# the tests' build/release keeps relinking in seconds.
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARKLOOP_LTO=ON >/dev/null
cmake --build build/play -j "$(nproc)" --target parkloop
# Headless: ten seconds of play on the virtual clock, with the device clock as the trusted time
# (internet time sources answer in real time, which a virtual-clock run does not wait for).
if [ $# -eq 1 ] && [ "$1" = --headless ]; then set -- --headless --frames 600 --local-time; fi
exec build/play/bin/parkloop "$@"
