#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from there as a user's copy would: with the source tree
# out of reach (a private mount namespace lays an empty folder over it), the installed tree moved elsewhere,
# and the binary copied beside a copy of its content. Then lints the desktop entry and the metainfo where
# desktop-file-validate and appstreamcli are installed.
#   bash packaging/install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build="$1" source="$2" app_id="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/train-ride-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a command with the source tree hidden; as root a mount namespace of its own, else a user namespace.
hidden() {
  local inner='mount -t tmpfs none "$0" && exec "$@"'
  if [ "$(id -u)" -eq 0 ]; then
    unshare -m sh -c "$inner" "$source" "$@"
  else
    unshare -rm sh -c "$inner" "$source" "$@"
  fi
}
if ! hidden test ! -e "$source/content/game.json" 2>/dev/null; then
  echo "skipped: no mount namespace can be made here to hide the source tree" >&2
  exit 77
fi

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
for f in bin/train-ride share/train-ride/content/game.json share/icons/hicolor/scalable/apps/"$app_id".svg \
  share/applications/"$app_id".desktop share/metainfo/"$app_id".metainfo.xml; do
  [ -f "$work/prefix/$f" ] || fail "not installed: $f"
done
[ -x "$work/prefix/bin/train-ride" ] || fail "the installed binary is not executable"

# The same tree moved, and a binary copied with a content folder beside it.
cp -a "$work/prefix" "$work/moved"
mkdir "$work/copied"
cp "$work/prefix/bin/train-ride" "$work/copied/"
cp -a "$work/prefix/share/train-ride/content" "$work/copied/content"

for binary in "$work/prefix/bin/train-ride" "$work/moved/bin/train-ride" "$work/copied/train-ride"; do
  run="$(dirname "$binary")"
  hidden "$binary" --check >"$work/check.out" 2>&1 || { cat "$work/check.out"; fail "--check of $binary"; }
  hidden "$binary" --headless --scene MainScene --frames 90 --seed 1 --dump-state "$run/state.json" \
    --screenshot "$run/shot.png" >"$work/ride.out" 2>&1 || { cat "$work/ride.out"; fail "a ride of $binary"; }
  grep -q '"image": *"trains/' "$run/state.json" || fail "$binary: no train in the ride's state"
  [ -s "$run/shot.png" ] || fail "$binary: no screenshot"
done
rm -rf "$work/copied/content"
if hidden "$work/copied/train-ride" --check >"$work/none.out" 2>&1; then fail "--check passed without content"; fi
"$work/prefix/bin/train-ride" --version | grep -qx 'train-ride [0-9][0-9.]*' || fail "--version"

linted=0
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
  linted=$((linted + 1))
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  linted=$((linted + 1))
fi
echo "installed tree: --check and a ride from 3 places with the source tree hidden, $linted of 2 linters run"
