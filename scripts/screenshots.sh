#!/usr/bin/env bash
# Makes the README's screenshots with the game's own renderer, offscreen (no display needed):
#   docs/images/park-start.png    a new player's park with the main screen
#   docs/images/park-grown.png    a grown park (tests/fixtures/render/saves/park1-grown.json)
#   docs/images/station.png       the station screen, opened by a tap on its button
# Each is a run on the virtual clock with the device's time, 540x960, English.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target parkloop parkloop-save
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=en_US.UTF-8
game=build/release/bin/parkloop
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/images

# $1: picture, $2: save to start from ("" for a new player), the rest: launch options.
shot() {
  local picture=$1 save=$2
  shift 2
  local data="$work/$(basename "$picture" .png)"
  mkdir -p "$data"
  if [ -n "$save" ]; then build/release/bin/parkloop-save import "$save" "$data/gameData.data"; fi
  "$game" --local-time --data-dir "$data" --screenshot "docs/images/$picture" "$@" >/dev/null
  echo "docs/images/$picture"
}

shot park-start.png "" --frames 600
shot park-grown.png tests/fixtures/render/saves/park1-grown.json --frames 1200
shot station.png tests/fixtures/render/saves/park1-grown.json --frames 900 \
  --script tests/fixtures/render/scripts/open-station.json
