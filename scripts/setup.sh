#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Safe to run again: it only asks apt for what is missing, and says nothing
# when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-image-dev
  libgles-dev libegl-dev libgles2-mesa-dev libgl1-mesa-dri libegl-mesa0
  nlohmann-json3-dev libstb-dev libvorbis-dev libfluidsynth-dev fluid-soundfont-gm
  libcurl4-openssl-dev libsodium-dev libphysfs-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  dpkg-dev desktop-file-utils appstream clang
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Устанавливаю: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
