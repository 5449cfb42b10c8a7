#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: no tests, tools or benchmarks) and opens it in a
# window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target train-ride
exec ./build/train-ride "$@"
