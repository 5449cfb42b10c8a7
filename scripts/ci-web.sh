#!/usr/bin/env bash
# CI's browser step, after scripts/test.sh (which built build/train-ride): builds the page and the wasm
# headless runner (scripts/web.sh --build), then checks what the page packs, runs the page in headless
# Chromium and the wasm runner against the native one (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/web.sh --build
if [ ! -x build/train-ride ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target train-ride
fi
# One file at a time (Debian 12's node 18 has no --test-concurrency); TRAIN_RIDE_NODE picks another node.
node_bin="${TRAIN_RIDE_NODE:-node}"
echo "web tests with node $("$node_bin" --version)"
for t in pack.test.mjs page.test.mjs node_runner.test.mjs; do
  (cd tests/web && "$node_bin" --test "$t")
done
echo "web step: $((SECONDS - start)) s"
