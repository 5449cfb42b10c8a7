#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing). With "ci": also clang and
# its libFuzzer runtime for the fuzz harnesses, and clang-format for the format check.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git ccache lld
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-motoya-l-maruberi fonts-comfortaa
)
if [ "${1:-}" = ci ]; then
  packages+=(clang clang-format libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
