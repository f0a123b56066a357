#!/usr/bin/env bash
# Runs every benchmark of the release build once, briefly: proves each builds, runs and agrees with its baseline
# (a benchmark whose result disagrees stops with an error). It judges no timing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shopt -s nullglob
benches=("$build"/bench/*_bench)
[ ${#benches[@]} -gt 0 ] || { echo "bench-smoke: no benchmarks in $build/bench (build the release preset first)"; exit 1; }
status=0
export VANTOR_BENCH_SMOKE=1  # benchmarks with long fixed runs step a few frames
for bench in "${benches[@]}"; do
  log=$(mktemp)
  if ! "$bench" --benchmark_min_time=0.01 > "$log" 2>&1; then
    echo "bench-smoke: $bench failed:"; tail -n 20 "$log"; status=1
  elif grep -q "ERROR OCCURRED" "$log"; then
    echo "bench-smoke: $bench disagrees with its baseline:"; grep "ERROR OCCURRED" "$log"; status=1
  else
    echo "bench-smoke: $(basename "$bench") ok ($(grep -c '^BM_' "$log") cases)"
  fi
  rm -f "$log"
done
exit $status
