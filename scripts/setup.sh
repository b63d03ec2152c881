#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and builds it.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
# LEXI_TARGET=name builds one target only (the game: lexidash).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libcurl4-openssl-dev libsqlite3-dev libglm-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libespeak-ng-dev libmp3lame-dev openssl
  fonts-nanum python3 xvfb xauth xdotool x11-apps
  clang libclang-rt-14-dev
  libssl-dev nlohmann-json3-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXI_BUILD_TESTS=ON -DLEXI_BUILD_BENCH=ON "$@" >/dev/null
if [ -n "${LEXI_TARGET:-}" ]; then
  cmake --build "$build" --target "$LEXI_TARGET"
else
  cmake --build "$build"
fi
