#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing), as root or through sudo.
# With "ci": also clang and its libFuzzer runtime for the fuzz harnesses, and clang-format for the format
# check.
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"
packages=(
  build-essential cmake ninja-build pkg-config git ccache lld
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-motoya-l-maruberi fonts-comfortaa
  # The install test lints the desktop entry and the metainfo; CPack's .deb reads library versions with
  # dpkg-shlibdeps.
  desktop-file-utils appstream dpkg-dev
)
if [ "${1:-}" = ci ]; then
  packages+=(clang clang-format libclang-rt-dev)
fi
mapfile -t missing < <(missing_packages "${packages[@]}")
install_packages "${missing[@]}"
