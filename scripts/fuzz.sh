#!/usr/bin/env bash
# Runs the libFuzzer harnesses built by the "fuzz" preset (cmake --preset fuzz && cmake --build --preset fuzz).
#   bash scripts/fuzz.sh ci              every saved crash input replayed, then 2000 runs of each harness
#   bash scripts/fuzz.sh HARNESS [SECS]  fuzz one harness (content_json, svg, script, options, wav) for SECS
#                                        seconds (default 600), growing its corpus in build-fuzz/corpus/
# A crash leaves its input as build-fuzz/crash-*; once mended, keep it in fuzz/crashes/HARNESS/.
set -euo pipefail
cd "$(dirname "$0")/.."
harnesses=(content_json svg script options wav)
bin=build-fuzz/fuzz
# Leaks are the suite's business under the asan preset; here only crashes, hangs and runaway memory count.
flags=(-rss_limit_mb=2048 -timeout=20 -detect_leaks=0 -artifact_prefix=build-fuzz/)

# Runs one harness; prints libFuzzer's closing lines, or everything it said when it failed.
run() {
  local h=$1 log
  shift
  log=$(mktemp)
  if ! "$bin/${h}_fuzz" "${flags[@]}" "$@" >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "$h: FAILED"
    return 1
  fi
  grep -E "^(Executed|Done)" "$log" | tail -n 1
  rm -f "$log"
}

if [ "${1:-ci}" = ci ]; then
  for h in "${harnesses[@]}"; do
    mapfile -t saved < <(find "fuzz/crashes/$h" -type f ! -name '.*' | sort)
    if ((${#saved[@]})); then
      echo "$h: replaying ${#saved[@]} saved crash input(s)"
      run "$h" "${saved[@]}"
    fi
    # A fresh copy of the seeds, so that CI never writes into the source tree.
    work=$(mktemp -d)
    cp "fuzz/corpus/$h"/* "$work/"
    echo "$h: 2000 runs"
    run "$h" -runs=2000 -seed=1 "$work"
    rm -rf "$work"
  done
  echo "fuzz ok"
  exit 0
fi

h=$1
seconds=${2:-600}
mkdir -p "build-fuzz/corpus/$h"
exec "$bin/${h}_fuzz" "${flags[@]}" -max_total_time="$seconds" "build-fuzz/corpus/$h" "fuzz/corpus/$h"
