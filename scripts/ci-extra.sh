#!/usr/bin/env bash
# CI beyond the README's test command (run after it, on its release build): the format of every tracked C++
# file, the shipped content's check, the whole suite under the sanitizers, every target built with clang (built,
# not run: the suite runs on the gcc builds), and the fuzz harnesses (every saved crash input replayed, then a
# short fixed number of runs each).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh ci
# Each step says how long the one before it took, so that a slow CI run shows where its time went.
last=
step() {
  [ -n "$last" ] && echo "($((SECONDS - last)) s)"
  printf '\n== %s\n' "$*"
  last=$SECONDS
}

step "format (clang-format 14, .clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
echo "format ok"

step "train-ride --check on the shipped content"
./build/train-ride --check

step "the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

step "every target with clang (a compile check)"
cmake --preset clang >/dev/null
cmake --build --preset clang

step "fuzz harnesses"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bash scripts/fuzz.sh ci
echo "($((SECONDS - last)) s)"
