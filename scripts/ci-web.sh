#!/usr/bin/env bash
# CI's browser step, after scripts/test.sh (which built build/train-ride): builds the page and the wasm
# headless runner (scripts/web.sh --build), then runs the page in headless Chromium and the wasm runner
# against the native one (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/web.sh --build
if [ ! -x build/train-ride ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target train-ride
fi
(cd tests/web && node --test --test-concurrency=1 page.test.mjs node_runner.test.mjs)
echo "web step: $((SECONDS - start)) s"
