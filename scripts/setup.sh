#!/usr/bin/env bash
# Installs every package needed to build, play and test parkloop on Debian 12.
# Idempotent: runs apt-get update only when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  clang libclang-rt-14-dev clang-format
  libssl-dev openssl libcurl4-openssl-dev ca-certificates
  nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev libtinygltf-dev libstb-dev
  fonts-dejavu-core fonts-wqy-microhei python3-pil python3-matplotlib python3-numpy libvorbisenc2
  libgl1-mesa-dri libegl1 libgles2 libegl-dev libgles-dev xvfb xauth
  libdbus-1-dev dbus-daemon dbus-bin python3-dbusmock
  lighttpd lighttpd-mod-webdav libsecret-1-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
