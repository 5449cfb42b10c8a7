#!/usr/bin/env bash
# The page's files besides the game's own (the browser build runs it after linking): the web app manifest,
# the icons and the favicon drawn from the game's art (the tram button), and the service worker, named for
# this build's files so that a new build replaces the cached one.
#   bash scripts/web-site.sh SOURCE_DIR SITE_DIR
set -euo pipefail
src="$1" site="$2"
command -v rsvg-convert >/dev/null ||
  { echo "web-site: rsvg-convert is missing (librsvg2-bin; bash scripts/web.sh installs it)" >&2; exit 1; }
art="$src/content/art/ui/btn_zairaisen.svg"
cp "$art" "$site/icon.svg"
for size in 192 512; do rsvg-convert -w "$size" -h "$size" --keep-aspect-ratio "$art" -o "$site/icon-$size.png"; done
# favicon.ico: one 32-pixel PNG in an icon file's frame (16-byte directory entry after a 6-byte header).
rsvg-convert -w 32 -h 32 --keep-aspect-ratio "$art" -o "$site/favicon-32.png"
size=$(stat -c %s "$site/favicon-32.png")
{
  printf '\x00\x00\x01\x00\x01\x00'
  printf '\x20\x20\x00\x00\x01\x00\x20\x00'
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24)))"
  printf '\x16\x00\x00\x00'
  cat "$site/favicon-32.png"
} >"$site/favicon.ico"
rm "$site/favicon-32.png"
# The page's head opens the saves' database as emscripten's IndexedDB file system does: the same version and
# store, or the game could not open it.
version="$(sed -n 's/.*indexedDB.open("\/data", \([0-9]*\)).*/\1/p' "$site/index.html")"
grep -q "IDBFS={dbs:{},.*DB_VERSION:${version:-none},DB_STORE_NAME:\"FILE_DATA\"" "$site/train-ride.js" || {
  echo "web-site: index.html opens the saves' database at version ${version:-?} with store FILE_DATA;" \
    "the built script's IDBFS does not (app/web/index.html)" >&2
  exit 1
}
cp "$src/app/web/manifest.webmanifest" "$site/manifest.webmanifest"
build="$(cat "$site/index.html" "$site/train-ride.js" "$site/train-ride.wasm" "$site/train-ride.data" \
  "$site/manifest.webmanifest" "$site/icon.svg" | sha256sum | cut -c1-16)"
sed "s/@BUILD@/$build/" "$src/app/web/sw.js" >"$site/sw.js"
