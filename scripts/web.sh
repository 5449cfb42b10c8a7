#!/usr/bin/env bash
# The game in a web page. Installs what is missing (Debian packages; the test driver from npm), builds the
# browser libraries once into a cache outside the work tree (scripts/web-deps.sh), builds the page with the
# `web` preset into build-web/site/ and serves it on http://127.0.0.1:8080/.
#   bash scripts/web.sh [--port N]    # build and serve (also TRAIN_RIDE_WEB_PORT)
#   bash scripts/web.sh --build       # build only
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port="${TRAIN_RIDE_WEB_PORT:-8080}"
while (($#)); do
  case "$1" in
    --build) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "usage: bash scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh
# emscripten and the tools that turn Debian's source packages into its libraries (dpkg-source, tclsh for
# SQLite's one-file source); Chromium for the page's tests; oggenc, fontTools and rsvg-convert for what the page packs.
packages=(emscripten dpkg-dev tcl chromium vorbis-tools python3-fonttools librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
source scripts/debian-packages.sh
install_packages "${missing[@]}"
# The test driver: playwright-core drives the installed Chromium and downloads no browser of its own.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
  [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

prefix="$(bash scripts/web-deps.sh)"
export TRAIN_RIDE_WEB_PREFIX="$prefix"
# pkg-config's answers stay in CMake's cache: libraries built anew (a new cache key) need a fresh configure.
if [ -f build-web/CMakeCache.txt ] && ! grep -qF "SDL2_LIBRARY_DIRS:INTERNAL=$prefix/lib" build-web/CMakeCache.txt; then
  rm -f build-web/CMakeCache.txt
fi
cmake --preset web >/dev/null
cmake --build --preset web -j "${TRAIN_RIDE_WEB_JOBS:-$(nproc)}"
for f in build-web/site/train-ride.wasm build-web/site/train-ride.data build-web/site/train-ride.js; do
  printf '%-32s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done

if ((serve)); then
  exec node tests/web/serve.mjs build-web/site --port "$port"
fi
