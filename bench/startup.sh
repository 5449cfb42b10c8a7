#!/usr/bin/env bash
# Start-up of the game on a few cores: launch to the first frame presented in a window (under Xvfb when no
# display is given), and launch to the first headless screenshot written, each timed from outside by
# build/bench/startup_probe (see there), with the peak memory of the process. Then how many files a
# headless screenshot opens and the dynamic loader's own count.
#
#   bash bench/startup.sh [--cores LIST] [--runs N] [--binary PATH]
#
# LIST defaults to 2,3 (cores 0 and 1 are kept for CI timing). Build first:
#   cmake --build --preset release --target train-ride startup_probe
set -euo pipefail

cd "$(dirname "$0")/.."
cores=2,3
runs=9
binary=build/train-ride
probe=build/bench/startup_probe
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    *) echo "usage: bash bench/startup.sh [--cores LIST] [--runs N] [--binary PATH]" >&2; exit 2 ;;
  esac
done
for f in "$binary" "$probe"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing; build the release preset first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "startup.sh: no DISPLAY and no Xvfb (apt-get install xvfb)" >&2; exit 1; }
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  # The display server shares the game's cores, as on a small device.
  taskset -c "$cores" Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY=$display
fi

echo "== window: launch to the first frame presented (cores $cores, a data folder of its own) =="
taskset -c "$cores" "$probe" --runs "$runs" -- "$binary" --data-dir "$work/data"
echo
echo "== headless: launch to the first screenshot written (cores $cores) =="
taskset -c "$cores" "$probe" --runs "$runs" -- "$binary" --headless --frames 1 --screenshot "$work/shot.png"

if command -v strace >/dev/null; then
  echo
  strace -f -o "$work/opens.txt" -e trace=openat,open taskset -c "$cores" \
    "$binary" --headless --frames 1 --screenshot "$work/shot.png" >/dev/null 2>&1 || true
  echo "files opened by a headless screenshot: $(grep -c 'open' "$work/opens.txt")" \
    "(of them shared libraries: $(grep -c '\.so' "$work/opens.txt"))"
fi
echo "shared libraries loaded: $(ldd "$binary" | grep -c '=>')"
